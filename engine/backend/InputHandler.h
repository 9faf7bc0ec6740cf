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

}  // namespace eng
