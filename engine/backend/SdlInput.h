#pragma once

#include "engine/core/Types.h"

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
};

// Reads SDL's event queue: the mouse acts as one finger, Escape and Backspace as the back key.
class SdlInput {
public:
    // Hands every waiting event to the handler; false once the window was asked to close.
    static bool pump(InputHandler& handler);
    // The largest window of the given aspect (width:height) that fits the usable screen, in
    // pixels; `fallback` when there is no display.
    static Size largestWindow(float aspectWidth, float aspectHeight, Size fallback);
};

}  // namespace eng
