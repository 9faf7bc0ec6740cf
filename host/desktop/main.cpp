#include <cstdio>

#include "engine/backend/SdlSystem.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ShowcaseScene.h"

int main(int argc, char** argv) {
    vexilla::CommandLineResult command = vexilla::CommandLine::parse(argc, argv);
    if (!command.error.empty()) {
        std::fprintf(stderr, "vexilla: %s\n%s", command.error.c_str(),
                     vexilla::CommandLine::usage().c_str());
        return 2;
    }
    if (command.options.showHelp) {
        std::printf("%s", vexilla::CommandLine::usage().c_str());
        return 0;
    }
    // The engine showcase until the game's own first screen exists.
    int code = 0;
    {
        vexilla::DesktopHost host(vexilla::ShowcaseScene::createFirstScene);
        code = host.run(command.options);
    }
    eng::shutdownSdl();
    return code;
}
