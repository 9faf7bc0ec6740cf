#include "host/web/WebHost.h"

#include <emscripten.h>

#include <cstdio>

#include "app/QuizApplication.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "host/desktop/DesktopHostBridge.h"
#include "host/desktop/ScriptRunner.h"
#include "host/desktop/StageBackend.h"
#include "host/desktop/StageScriptTarget.h"
#include "host/web/WebLoop.h"
#include "host/web/WebStorage.h"
#include "menus/MenuScreens.h"
#include "services/PlatformHelper.h"
#include "ui/ScreenInfo.h"

// See sdl-audio-helpers.js.
extern "C" void vexilla_include_audio_helpers();

namespace vexilla {
namespace {

// The canvas's size in device pixels, as the page laid it out.
eng::Size canvasPixels() {
    const double width = EM_ASM_DOUBLE({ return Module["canvas"].width; });
    const double height = EM_ASM_DOUBLE({ return Module["canvas"].height; });
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Links open in a new tab that cannot reach back into the game's page (noopener; the browser
// then answers null even when the tab opened, so there is nothing to check).
bool openInNewTab(const std::vector<std::string>& argv) {
    if (argv.size() < 2) return false;
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); },
           argv.back().c_str());
    return true;
}

// The desktop's bridge, but a page is no Linux program: a feedback mail takes the subject
// that names no platform.
class WebHostBridge : public DesktopHostBridge {
  public:
    using DesktopHostBridge::DesktopHostBridge;
    std::string platformName() override { return "web"; }
};

}  // namespace

WebHost::WebHost() = default;
WebHost::~WebHost() = default;

int WebHost::resourceClass(int width, int height) {
    return selectScreenInfo(eng::Size(static_cast<float>(width), static_cast<float>(height)))
        .resourceClass;
}

void WebHost::installHostBridge(const DesktopOptions& options) {
    DesktopHostBridge::Options bridge;
    bridge.language = options.language;
    bridge.demoAds = options.demoAds;
    bridge.launcher = openInNewTab;
    // A page is not closed by the game: the back key on the main panel stays there.
    bridge.quit = [] {};
    PlatformHelper::setHostBridge(std::make_shared<WebHostBridge>(std::move(bridge)));
}

void WebHost::useDataFolder() {
    eng::Files::instance().setWritablePath(WebStorage::kFolder);
    eng::KeyValueStore::instance().setFilePath(std::string(WebStorage::kFolder) + "settings.plist");
    WebStorage::install();
}

bool WebHost::openCanvas() {
    // The canvas's CSS size is the window's; its drawing buffer has the device's pixels.
    const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
    const eng::Size pixels = canvasPixels();
    std::string failure;
    device_ =
        eng::SdlRenderDevice::createWindowed("Vexilla", static_cast<int>(pixels.width / ratio),
                                             static_cast<int>(pixels.height / ratio), failure);
    if (!device_) {
        std::fprintf(stderr, "vexilla: the canvas could not be opened (%s)\n", failure.c_str());
        return false;
    }
    text_ = attachBackendToStage(*device_);
    return true;
}

// A script is one run of the desktop program: its end saves as the program's end does (the
// game then goes on in the page).
int WebHost::playScript(const DesktopOptions& options) {
    ScriptRunner runner;
    StageScriptTarget target(options.shotsDir);
    const bool passed = runner.loadFile(options.scriptPath) && runner.run(target);
    QuizApplication* application = QuizApplication::getInstance();
    application->applicationDidEnterBackground();
    application->applicationWillEnterForeground();
    if (!passed) {
        std::printf("vexilla-script: failed: %s: %s\n", options.scriptPath.c_str(),
                    runner.error().c_str());
        return 1;
    }
    if (application->lastSaveFailed()) {
        std::printf("vexilla-script: failed: the progress could not be saved\n");
        return 1;
    }
    std::printf("vexilla-script: passed\n");
    return 0;
}

int WebHost::run(const DesktopOptions& options) {
    vexilla_include_audio_helpers();
    eng::Files::instance().setResourceRoot(kContentFolder);
    useDataFolder();
    installHostBridge(options);
    if (!openCanvas()) return 1;
    if (options.seed) eng::seedRandom(*options.seed);
    MenuScreens::registerBuilders();
    {
        eng::AutoreleasePool pool;
        QuizApplication* application = QuizApplication::start();
        if (!application->applicationDidFinishLaunching()) {
            std::fprintf(stderr, "vexilla: the game could not start\n");
            return 1;
        }
    }
    if (!options.scriptPath.empty()) playScript(options);
    WebLoop::start();
    return 0;
}

}  // namespace vexilla

extern "C" {

EMSCRIPTEN_KEEPALIVE int vexilla_resource_class(int width, int height) {
    return vexilla::WebHost::resourceClass(width, height);
}

// The page is hidden (another tab, the phone's home screen) or about to close: the game saves
// as when a phone sends it to the background.
EMSCRIPTEN_KEEPALIVE void vexilla_background(int hidden) {
    QuizApplication* application = QuizApplication::getInstance();
    if (!application) return;
    eng::Stage::instance().setFrameShown(hidden == 0);
    if (hidden) {
        application->applicationDidEnterBackground();
        vexilla::WebStorage::flushIfBehind();
    } else {
        application->applicationWillEnterForeground();
    }
    vexilla::WebLoop::wake();
}

}  // extern "C"
