#include <cstdio>
#include <memory>

#include "app/QuizApplication.h"
#include "app/Version.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ShowcaseScene.h"
#include "menus/MenuScreens.h"
#include "services/PlatformHelper.h"

namespace {

// Starts the game through its application object once the host has found the content,
// installed its bridge and opened the frame.
eng::Scene* launchGame(const vexilla::DesktopOptions& options) {
    if (options.seed) eng::seedRandom(*options.seed);
    MenuScreens::registerBuilders();
    // The game opens with its loading screen; the engine showcase only when asked for.
    QuizApplication::SceneFactory firstScene;
    if (options.showcase)
        firstScene = [&options] { return vexilla::ShowcaseScene::createFirstScene(options); };
    QuizApplication* application = QuizApplication::start(std::move(firstScene));
    if (!application->applicationDidFinishLaunching()) return nullptr;
    return eng::Stage::instance().getRunningScene();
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
        std::printf("%s%s", vexilla::CommandLine::usage().c_str(),
                    vexilla::DesktopHost::contentNote(command.options).c_str());
        return 0;
    }
    if (command.options.showVersion) {
        std::printf("vexilla %s\n", vexilla::kVersion);
        return 0;
    }
    // Closing the program is the desktop's way of leaving for the background: save first.
    auto save = [] {
        QuizApplication* application = QuizApplication::getInstance();
        if (!application) return true;
        application->applicationDidEnterBackground();
        if (!application->lastSaveFailed()) return true;
        std::fprintf(stderr, "vexilla: the progress could not be saved (see above)\n");
        return false;
    };
    vexilla::DesktopHost host(launchGame, save);
    int code = host.run(command.options);
    if (!save() && code == 0) code = vexilla::CommandLine::kExitNotSaved;
    QuizApplication::shutdown();
    PlatformHelper::setHostBridge(nullptr);
    return code;
}
