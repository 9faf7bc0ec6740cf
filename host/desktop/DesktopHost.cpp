/*
 * Drives one run of the desktop program from command line options to an exit code. The run checks
 * the script, then start finds the content, applies the data folder, installs the host bridge,
 * opens a frame and puts the first scene on the stage, in that order, because later steps read
 * what earlier ones set. After that a script, the first-screen check or the interactive loop
 * advances the stage. The stage, the file access and the settings store are process-wide
 * singletons, so what is set here holds for the whole program, and the destructor resets the stage
 * while the device still exists.
 */
#include "host/desktop/DesktopHost.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlInput.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/backend/X11Display.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "host/desktop/DesktopHostBridge.h"
#include "host/desktop/DesktopLoop.h"
#include "host/desktop/QuitRequest.h"
#include "host/desktop/ResourceLocator.h"
#include "host/desktop/ScriptRunner.h"
#include "host/desktop/StageBackend.h"
#include "host/desktop/StageScriptTarget.h"
#include "host/desktop/WindowIcon.h"
#include "services/PlatformHelper.h"

namespace vexilla {

DesktopHost::DesktopHost(FirstSceneFactory factory, SaveRoutine save)
    : factory_(std::move(factory)), save_(std::move(save)) {}

void DesktopHost::watchDisplay() {
    // The first callback only requests a quit, so the run still ends along its normal path. The
    // second ends the process on the spot and therefore has to save by itself.
    eng::watchX11Display([] { QuitRequest::request(); },
                         [this] {
                             std::fprintf(stderr, "vexilla: the display connection was lost\n");
                             // Without a save routine there is nothing to lose, so an empty save_
                             // counts as saved and the exit status is 0.
                             const bool saved = !save_ || save_();
                             // _Exit runs no destructors or exit handlers and need not flush
                             // stdio, so open output streams are flushed by hand first.
                             std::fflush(nullptr);
                             std::_Exit(saved ? 0 : CommandLine::kExitNotSaved);
                         });
}

DesktopHost::~DesktopHost() {
    // The stage lets go of the scenes and textures before the device goes.
    eng::Stage::instance().reset();
    // Only a host that installed the bridge removes it; one whose start failed earlier leaves the
    // current bridge in place.
    if (bridgeInstalled_) PlatformHelper::setHostBridge(nullptr);
}

// Needs applyDataDir to have run: the log path is built from getWritablePath, which must already
// point at the folder named on the command line.
void DesktopHost::installHostBridge(const DesktopOptions& options) {
    DesktopHostBridge::Options bridge;
    bridge.language = options.language;
    bridge.remoteConfigPath = options.remoteConfigPath;
    bridge.demoAds = options.demoAds;
    // A data folder named on the command line holds everything of the run, the log too.
    if (!options.dataDir.empty())
        bridge.analyticsLogPath = eng::Files::instance().getWritablePath() + "analytics.jsonl";
    PlatformHelper::setHostBridge(std::make_shared<DesktopHostBridge>(std::move(bridge)));
    bridgeInstalled_ = true;
}

// Used for windows only, and only after the display can be asked for its area. With no size given
// and no known area the window is half of 720x1280, that is 360x640.
eng::Size DesktopHost::windowSize(const DesktopOptions& options) {
    const eng::Size portrait = CommandLine::kDefaultHeadlessSize;
    const std::optional<eng::Size> area = eng::SdlInput::usableWindowArea();
    if (!options.frameSize) {
        // A hundredfold portrait is 72000x128000, far larger than a screen, so it is the usable
        // area that decides the size and the 9:16 shape is only the wish.
        return area ? eng::SdlInput::fitInto(portrait * 100, *area) : portrait * 0.5f;
    }
    // With no known area there is nothing to compare with, so the requested size is taken as it
    // is.
    if (!area) return *options.frameSize;
    const eng::Size fitted = eng::SdlInput::fitInto(*options.frameSize, *area);
    if (fitted != *options.frameSize) {
        std::fprintf(stderr, "vexilla: a %gx%g window does not fit the screen; it opens at %gx%g\n",
                     options.frameSize->width, options.frameSize->height, fitted.width,
                     fitted.height);
    }
    return fitted;
}

// Creates device_ and then connects it to the stage; the factory relies on both, so this comes
// before the first scene is made. False leaves the stage without a backend.
bool DesktopHost::openFrame(const DesktopOptions& options) {
    if (options.headless) {
        // No sound either: no device, no decoded sounds, no audio thread.
        eng::Audio::instance().setDeviceAllowed(false);
        eng::Size size = options.frameSize.value_or(CommandLine::kDefaultHeadlessSize);
        device_ = eng::SdlRenderDevice::createHeadless(static_cast<int>(size.width),
                                                       static_cast<int>(size.height));
    } else {
        watchDisplay();
        const eng::Size size = windowSize(options);
        std::string failure;
        device_ = eng::SdlRenderDevice::createWindowed("Vexilla", static_cast<int>(size.width),
                                                       static_cast<int>(size.height), failure);
        if (!device_) {
            std::fprintf(stderr, "vexilla: no display could be opened (%s); use --headless\n",
                         failure.c_str());
            return false;
        }
        device_->setWindowIcon(eng::decodeImage(windowIconPng(), "the window icon"));
    }
    // Catches a headless device that could not be made; the windowed branch has already returned
    // with its own message.
    if (!device_) return false;
    // text_ is declared after device_ in the class, so it is destroyed before the device it was
    // made with.
    text_ = attachBackendToStage(*device_);
    return true;
}

namespace {

// VEXILLA_SAVE_TRACE=FOLDER: each file about to replace a saved one is copied there first, as
// NNNNNN-NAME, so that a test knows every state the program ever committed to disk.
void traceSavesWhenAsked() {
    const char* folder = std::getenv("VEXILLA_SAVE_TRACE");
    // An unset and an empty variable both leave tracing off.
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    eng::Files::instance().setBeforeRenameHook(
        [folder = std::string(folder)](const std::string& temporary) {
            // The counter is static, so the numbers run on through the whole process, and the zero
            // padding makes the names sort in the order of the saves.
            static int sequence = 0;
            // Temporaries are named "." NAME ".tmp-" PID "-" COUNTER.
            std::string name = std::filesystem::path(temporary).filename().string();
            // For ".save.dat.tmp-42-7" the marker is at index 9, so 8 characters from index 1 give
            // "save.dat", and the first copy is named "000001-save.dat".
            name = name.substr(1, name.rfind(".tmp-") - 1);
            char number[16];
            std::snprintf(number, sizeof number, "%06d-", ++sequence);
            // With an error code copy_file reports a failure instead of throwing, so a failed
            // trace copy does not interrupt the save itself.
            std::error_code ignored;
            std::filesystem::copy_file(temporary, folder + "/" + number + name, ignored);
        });
}

}  // namespace

void DesktopHost::applyDataDir(const DesktopOptions& options) {
    // The hook is set before the folders are chosen and checked, so that no later save escapes the
    // trace.
    traceSavesWhenAsked();
    if (!options.dataDir.empty()) {
        eng::Files::instance().setWritablePath(options.dataDir);
        // The path is read back from Files rather than taken from the option, since the file name
        // is appended directly and needs the separator at the end.
        eng::KeyValueStore::instance().setFilePath(eng::Files::instance().getWritablePath() +
                                                   "settings.plist");
    }
    reportUnwritableFolders();
}

// Said once, at the start: the game still plays, and the saves at the end report again.
void DesktopHost::reportUnwritableFolders() {
    const std::string dataFolder = eng::Files::instance().getWritablePath();
    if (std::string reason = eng::Files::instance().checkWritablePath(); !reason.empty()) {
        std::fprintf(
            stderr,
            "vexilla: the data folder '%s' cannot be written (%s): progress will not be saved\n",
            dataFolder.c_str(), reason.c_str());
    }
    // parent_path drops the last separator, so it is put back to compare with the data folder:
    // "/tmp/run/settings.plist" gives "/tmp/run" and then "/tmp/run/".
    const std::string settingsFolder =
        std::filesystem::path(eng::KeyValueStore::instance().getFilePath()).parent_path().string() +
        "/";
    // With a data folder on the command line both are the same folder, and one message is enough.
    if (settingsFolder == dataFolder) return;
    if (std::string reason = eng::checkWritableFolder(settingsFolder); !reason.empty()) {
        std::fprintf(stderr,
                     "vexilla: the settings folder '%s' cannot be written (%s): settings will not "
                     "be saved\n",
                     settingsFolder.c_str(), reason.c_str());
    }
}

// Returns 0 when the script ran through and 1 when it failed, with the runner's message under the
// script's name.
int DesktopHost::playScript(ScriptRunner& runner, const DesktopOptions& options) {
    // Declared before the target, whose callback refers to it, so that it outlives the target.
    // Events are pumped only for a window; a headless run has none.
    DesktopLoop window(device_.get());
    StageScriptTarget target(options.shotsDir, [&] {
        if (!options.headless) window.pumpEvents();
    });
    if (!runner.run(target)) {
        std::fprintf(stderr, "%s: %s\n", options.scriptPath.c_str(), runner.error().c_str());
        return 1;
    }
    return 0;
}

int DesktopHost::showFirstScreen(const DesktopOptions& options) {
    // The loading screen and its fade take about two seconds; ten is far beyond any start.
    constexpr float kFirstScreenLimitSeconds = 10.0f;
    StageScriptTarget target(options.shotsDir);
    const float interval = eng::Stage::instance().getAnimationInterval();
    // Counts as loading: no scene, the "Intro" screen, or a name that begins with "fading to".
    // rfind with position 0 matches only at the start of the text.
    auto loading = [&target] {
        const std::string shown = target.screenName();
        return shown == "none" || shown == "Intro" || shown.rfind("fading to", 0) == 0;
    };
    // Time here is the sum of the intervals handed to advance, not the clock. At an interval of
    // 1/60 s the limit is reached after about 600 steps, however fast the machine is.
    for (float played = 0; loading(); played += interval) {
        if (played > kFirstScreenLimitSeconds) {
            std::fprintf(stderr, "vexilla: the first screen did not come within %.0f s (%s)\n",
                         kFirstScreenLimitSeconds, target.screenName().c_str());
            return 1;
        }
        target.advance(interval);
    }
    target.advance(interval);  // the first screen's own first frame
    std::string reason;
    if (!options.shotsDir.empty() && !target.screenshot("first-frame", reason)) {
        std::fprintf(stderr, "vexilla: %s\n", reason.c_str());
        return 1;
    }
    return 0;
}

namespace {

// Shared by contentNote and findResources, so that --help names the same folder a run with these
// options would use.
ResourceLocator::Result locateContent(const DesktopOptions& options) {
    return ResourceLocator::find(
        ResourceLocator::candidates(options.resourcesDir, ResourceLocator::currentExecutable()));
}

}  // namespace

std::string DesktopHost::contentNote(const DesktopOptions& options) {
    const ResourceLocator::Result found = locateContent(options);
    if (!found.folder) return "The " + ResourceLocator::notFoundMessage(found);
    return "The game's content is read from " + *found.folder + ".\n";
}

bool DesktopHost::findResources(const DesktopOptions& options) {
    const ResourceLocator::Result found = locateContent(options);
    if (!found.folder) {
        std::fprintf(stderr, "vexilla: %s", ResourceLocator::notFoundMessage(found).c_str());
        return false;
    }
    eng::Files::instance().setResourceRoot(*found.folder);
    return true;
}

bool DesktopHost::start(const DesktopOptions& options) {
    if (!findResources(options)) return false;
    applyDataDir(options);
    installHostBridge(options);
    if (!openFrame(options)) return false;
    // The pool lives until start returns, so objects autoreleased while the factory works are
    // still there when the stage is given the scene.
    eng::AutoreleasePool pool;
    // An empty factory ends in the same error as one that returns null.
    eng::Scene* first = factory_ ? factory_(options) : nullptr;
    if (!first) {
        std::fprintf(stderr, "vexilla: the first scene could not be made\n");
        return false;
    }
    // The game's application runs its first scene itself when it launches.
    if (eng::Stage::instance().getRunningScene() != first)
        eng::Stage::instance().runWithScene(first);
    return true;
}

// Exit codes from here: 2 for a script that cannot be loaded, 1 when the start, the script or the
// first-screen check fails, 0 otherwise.
int DesktopHost::run(const DesktopOptions& options) {
    // A script is checked before anything opens, so that a typo is reported at once.
    ScriptRunner runner;
    if (!options.scriptPath.empty() && !runner.loadFile(options.scriptPath)) {
        std::fprintf(stderr, "%s: %s\n", options.scriptPath.c_str(), runner.error().c_str());
        return 2;
    }
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT end the run like a closed window (the window's loop is
    // woken for it).
    QuitRequest::catchSignals(eng::SdlInput::postQuit);
    if (!start(options)) return 1;

    eng::Stage& stage = eng::Stage::instance();
    int code = 0;
    if (!options.scriptPath.empty()) {
        code = playScript(runner, options);
        // A windowed run stays open after its script unless the script quit.
        if (code != 0 || options.headless || stage.isEnded() || runner.reachedQuit()) return code;
    } else if (options.headless) {
        return showFirstScreen(options);
    }
    // Reached only by a windowed run, either without a script or after one that succeeded without
    // quitting, so code is still 0 here.
    DesktopLoop(device_.get()).run();
    return code;
}

}  // namespace vexilla
