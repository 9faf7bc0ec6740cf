#pragma once

#include "engine/backend/SdlInput.h"

namespace vexilla {

// The interactive loop of the windowed program: the mouse acts as one finger (frame pixels are
// turned into design points by the stage), Escape and Backspace are the back key, and the stage
// ticks with real time until the window closes or the stage ends.
class DesktopLoop : public eng::InputHandler {
public:
    void run();

    void pointerPressed(eng::Vec2 framePixel) override;
    void pointerMoved(eng::Vec2 framePixel) override;
    void pointerReleased(eng::Vec2 framePixel) override;
    void backKey(bool pressed) override;

    // Pumps pending window events once (also used between the frames of a script).
    bool pumpEvents() { return eng::SdlInput::pump(*this); }

private:
    static constexpr int kTouchId = 0;
    // Longer gaps (a suspended process, a debugger) are not played as one huge step.
    static constexpr float kLongestStep = 0.25f;
    bool pointerDown_ = false;
};

}  // namespace vexilla
