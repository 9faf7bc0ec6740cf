#include <cstdio>

#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ShowcaseScene.h"
#include "engine/scene/Stage.h"

namespace {

// The first scene until the game's own first screen exists.
eng::Scene* makeShowcase(const vexilla::DesktopOptions& options) {
    eng::Stage::instance().setDesignResolutionSize(vexilla::ShowcaseScene::kDesignSize.width,
                                                   vexilla::ShowcaseScene::kDesignSize.height);
    return vexilla::ShowcaseScene::create(options.language);
}

}  // namespace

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
    vexilla::DesktopHost host(makeShowcase);
    return host.run(command.options);
}
