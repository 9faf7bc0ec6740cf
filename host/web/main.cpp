#include <cstdio>

#include "host/desktop/CommandLine.h"
#include "host/web/WebHost.h"

// The page passes the options from its address (see shell/vexilla.js). main returns while the
// game goes on in the browser's animation frames.
int main(int argc, char** argv) {
    const vexilla::CommandLineResult command = vexilla::CommandLine::parse(argc, argv);
    if (!command.error.empty()) {
        std::fprintf(stderr, "vexilla: %s\n", command.error.c_str());
        return 2;
    }
    static vexilla::WebHost host;
    return host.run(command.options);
}
