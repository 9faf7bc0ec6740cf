#pragma once

#include <string>

#include "engine/core/Types.h"
#include "engine/events/KeyCode.h"

namespace eng {

// What the desktop loop hears from the window, in frame pixels (origin top left, y down).
class InputHandler {
  public:
    virtual ~InputHandler() = default;
    virtual void pointerPressed(Vec2 framePixel) = 0;
    virtual void pointerMoved(Vec2 framePixel) = 0;
    virtual void pointerReleased(Vec2 framePixel) = 0;
    // Escape and Backspace.
    virtual void backKey(bool pressed) = 0;
    // Any other key the game knows (arrows, Page Up/Down, Tab, Enter, Space, digits); a held
    // arrow or page key comes again as presses while it is held.
    virtual void key(KeyCode /*code*/, bool /*pressed*/) {}
    // The mouse wheel turned `steps` notches (positive: away from the player) over the pointer.
    virtual void wheel(Vec2 /*framePixel*/, float /*steps*/) {}
    // Text typed (UTF-8, composed by the system's dead keys and input methods).
    virtual void textInput(const std::string& /*text*/) {}
    // The window's drawing area has a new size (resized, maximised, fullscreen).
    virtual void frameResized(Size /*pixels*/) {}
    // The window's picture was lost (uncovered, restored) and must be drawn again.
    virtual void frameExposed() {}
    // The window was hidden or minimised (false), or can be seen again (true).
    virtual void frameShown(bool /*shown*/) {}
    // F11: fullscreen on or off.
    virtual void fullscreenToggled() {}
};

}  // namespace eng
