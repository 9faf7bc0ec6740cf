#pragma once

#include "engine/backend/InputHandler.h"
#include "engine/core/Types.h"

namespace eng {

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
