#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/desktop/CommandLine.h"

namespace eng {
class SdlRenderDevice;
class SdlTextRasterizer;
}  // namespace eng

namespace vexilla {

// The game in a web page. The page (shell/vexilla.js) has sized the canvas, mounted the
// IndexedDB-backed data folder and loaded it, loaded the picture sets the screen class needs
// into the content folder and written the script its address names; the host then opens the
// canvas, installs the host bridge (the browser's language, links in a new tab), starts the
// game and plays the script, if any (its outcome on the console; the game stays playable
// after it), and runs the animation-frame loop.
class WebHost {
  public:
    // Where the page put the game's content.
    static constexpr const char* kContentFolder = "/content";

    WebHost();
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The page's arguments are the desktop program's options (--seed, --lang, --script ...);
    // the exit code when the game could not start, else 0 (it keeps running in the page).
    int run(const DesktopOptions& options);

    // The picture class (0 sd, 1 hd, 2 xd) the game picks for a canvas of `width` x `height`
    // device pixels: the page loads the sets it needs before the game starts.
    [[nodiscard]] static int resourceClass(int width, int height);

  private:
    bool openCanvas();
    static void installHostBridge(const DesktopOptions& options);
    static void useDataFolder();
    int playScript(const DesktopOptions& options);

    std::unique_ptr<eng::SdlRenderDevice> device_;
    std::unique_ptr<eng::SdlTextRasterizer> text_;
};

}  // namespace vexilla
