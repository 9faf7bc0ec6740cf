#pragma once

#include <chrono>

#include "engine/backend/SdlInput.h"

namespace eng {
class SdlRenderDevice;
}

namespace vexilla {

// The interactive loop of the windowed program: the mouse acts as one finger (frame pixels are
// turned into design points by the stage; presses on the bars beside the game area are
// ignored), Escape and Backspace are the back key, F11 toggles fullscreen, and a resized window
// gets the stage's new frame size. The stage ticks with real time until the window closes, the
// program is asked to quit or the stage ends. While the next frame would look like the last one
// the loop sleeps until input arrives or the next timer is due, and a hidden window is not drawn.
class DesktopLoop : public eng::InputHandler {
  public:
    // `window` is the device that goes fullscreen (none: F11 does nothing).
    explicit DesktopLoop(eng::SdlRenderDevice* window = nullptr) : window_(window) {}

    void run();

    void pointerPressed(eng::Vec2 framePixel) override;
    void pointerMoved(eng::Vec2 framePixel) override;
    void pointerReleased(eng::Vec2 framePixel) override;
    void backKey(bool pressed) override;
    void key(eng::KeyCode code, bool pressed) override;
    void textInput(const std::string& text) override;
    void wheel(eng::Vec2 framePixel, float steps) override;
    void frameResized(eng::Size pixels) override;
    void frameExposed() override;
    void frameShown(bool shown) override;
    void fullscreenToggled() override;

    // Pumps pending window events once (also used between the frames of a script); false (and
    // the quit requested) once the window was closed.
    bool pumpEvents();

    // Longer gaps (a suspended process, a debugger) are not played as one huge step.
    static constexpr float kLongestStep = 0.25f;

  private:
    static constexpr int kTouchId = 0;
    // Sleeps while the stage is idle; the time slept passes for its timers before the input
    // that ended the sleep is handled, so an action the input starts begins with a short step.
    void sleepWhileIdle();

    eng::SdlRenderDevice* window_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool pointerDown_ = false;
};

}  // namespace vexilla
