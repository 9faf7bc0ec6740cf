#pragma once

#include <functional>
#include <memory>
#include <string>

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

    // Saves progress and settings (false when that failed): the program runs it when it ends,
    // and the host when the display connection is lost and the process cannot go on.
    using SaveRoutine = std::function<bool()>;

    explicit DesktopHost(FirstSceneFactory factory, SaveRoutine save = {});
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Where the game's content is read from, for --help.
    [[nodiscard]] static std::string contentNote(const DesktopOptions& options);

    // Runs the program to its end; the process exit code (messages go to stderr).
    int run(const DesktopOptions& options);
    // The first half of run: the content, the data folder, the host bridge, the frame and the
    // first scene on the stage.
    // Tests drive the stage themselves after it. False (with a message) when it failed.
    bool start(const DesktopOptions& options);

  private:
    // The content folder (--resources, next to the program, installed, the build tree).
    bool findResources(const DesktopOptions& options);
    bool openFrame(const DesktopOptions& options);
    // --size, or the largest portrait window; never larger than the screen's usable area.
    static eng::Size windowSize(const DesktopOptions& options);
    void applyDataDir(const DesktopOptions& options);
    static void reportUnwritableFolders();
    // The game's services talk to the desktop through it: the device language (--lang),
    // simulated advertising (--demo-ads), remote values (--remote-config), links, mail and
    // analytics. It is installed once, here, before the game starts.
    void installHostBridge(const DesktopOptions& options);
    int playScript(ScriptRunner& runner, const DesktopOptions& options);
    // A headless run without a script: plays until the first screen after the loading screen
    // has been drawn, and saves that frame as first-frame.png with --shots.
    static int showFirstScreen(const DesktopOptions& options);

    // Ends the run when the window manager takes the window away (see eng::watchX11Display).
    void watchDisplay();

    FirstSceneFactory factory_;
    SaveRoutine save_;
    std::unique_ptr<eng::SdlRenderDevice> device_;
    std::unique_ptr<eng::SdlTextRasterizer> text_;
    bool bridgeInstalled_ = false;
};

}  // namespace vexilla
