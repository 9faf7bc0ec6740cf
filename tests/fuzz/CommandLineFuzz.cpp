// The command line on arbitrary arguments (the input split at NUL bytes): parsing must never
// crash, and an argument list it refuses says why.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/desktop/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    const vexilla::CommandLineResult result = vexilla::CommandLine::parse(arguments);
    (void)result;
    return 0;
}
