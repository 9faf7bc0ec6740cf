#pragma once

#include <mutex>
#include <optional>

#include "engine/backend/InputHandler.h"
#include "engine/core/Types.h"

union SDL_Event;

namespace eng {

// Reads SDL's event queue: the mouse acts as one finger, Escape as the back key (Backspace too,
// unless a screen takes it: the desktop loop decides), typed text is passed on,
// F11 toggles fullscreen, arrows, Page Up/Down, Tab (Shift+Tab), Enter, Space and the digits go
// on as the game's keys (held arrows and page keys repeat), the wheel is passed on with the
// pointer's place, and the window's size and visibility changes are passed on. Mouse
// positions are turned into the renderer's pixels (they differ from window points on dense
// screens).
class SdlInput {
  public:
    // Hands every waiting event to the handler; false once the program was asked to quit (the
    // window closed, SIGINT or SIGTERM).
    static bool pump(InputHandler& handler);
    // Sleeps until an event is waiting or `seconds` have passed (forever when negative); the
    // event stays queued for pump().
    static void waitForEvent(double seconds);
    // Queues a quit event, which also ends a waitForEvent; callable from any thread. SDL's own
    // signal handlers stay off: they only mark the quit for the next pump, so a sleeping loop
    // would not hear it.
    static void postQuit();
    // Held while SDL's subsystems are set up or torn down, and while postQuit (from the signal
    // thread) looks at them, so that the two threads never meet inside SDL's set-up.
    [[nodiscard]] static std::mutex& subsystemMutex();
    // The part of the screen a window may take (the usable bounds with room for the title
    // bar), in pixels; empty when there is no display.
    [[nodiscard]] static std::optional<Size> usableWindowArea();
    // The largest window of the given aspect (width:height) that fits the usable screen, in
    // pixels; `fallback` when there is no display.
    static Size largestWindow(float aspectWidth, float aspectHeight, Size fallback);
    // `wanted`, scaled down with its aspect kept when it does not fit into `area`.
    [[nodiscard]] static Size fitInto(Size wanted, Size area);

  private:
    static bool handle(const SDL_Event& event, InputHandler& handler);
};

}  // namespace eng
