#include <cstdio>

namespace vexilla {
extern const char* const kVersion;
}

int main() {
    std::printf("vexilla %s\n", vexilla::kVersion);
    return 0;
}
