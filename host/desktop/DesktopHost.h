#pragma once

#include <functional>
#include <memory>

#include "host/desktop/CommandLine.h"

namespace eng {
class Scene;
class SdlRenderDevice;
class SdlTextRasterizer;
}  // namespace eng

namespace vexilla {

class ScriptRunner;

// The desktop program around the engine: it opens the window or the headless frame, sets up
// text, screenshots and the data folder, starts the first scene from its factory and then plays
// the script or runs the interactive loop. It installs the desktop host bridge for the game's
// services. The factory is the seam where the game's application
// replaces the engine showcase.
class DesktopHost {
public:
    // Makes the first scene once the stage is ready (it may set the design resolution and the
    // search paths); null stops the program with an error.
    using FirstSceneFactory = std::function<eng::Scene*(const DesktopOptions&)>;

    explicit DesktopHost(FirstSceneFactory factory);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Runs the program to its end; the process exit code (messages go to stderr).
    int run(const DesktopOptions& options);
    // The first half of run: the data folder, the frame and the first scene on the stage.
    // Tests drive the stage themselves after it. False (with a message) when it failed.
    bool start(const DesktopOptions& options);

private:
    bool openFrame(const DesktopOptions& options);
    void applyDataDir(const DesktopOptions& options);
    static void reportUnwritableFolders();
    // The game's services talk to the desktop through it: the device language (--lang),
    // simulated advertising (--demo-ads), links, mail and analytics.
    void installHostBridge(const DesktopOptions& options);
    int playScript(ScriptRunner& runner, const DesktopOptions& options);

    FirstSceneFactory factory_;
    std::unique_ptr<eng::SdlRenderDevice> device_;
    std::unique_ptr<eng::SdlTextRasterizer> text_;
    bool bridgeInstalled_ = false;
};

}  // namespace vexilla
