/*
 * Turns window input into stage events and paces the frames. Each turn of run sleeps if the stage
 * is idle, pumps events and ticks the stage; the pump calls back into this object's handlers,
 * which convert frame pixels to design points and pass them to the stage's dispatcher.
 * pointerDown_ ties the three pointer handlers into one touch. lastFrame_ is shared by the sleep
 * and the frame tick, so no stretch of time is counted twice.
 */
#include "host/desktop/DesktopLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/backend/SdlRenderDevice.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Stage.h"
#include "host/desktop/QuitRequest.h"

namespace vexilla {
namespace {

using Clock = std::chrono::steady_clock;

eng::Stage& stage() { return eng::Stage::instance(); }
eng::EventDispatcher& dispatcher() { return *stage().getEventDispatcher(); }
eng::Vec2 toDesign(eng::Vec2 framePixel) { return stage().convertFrameToDesign(framePixel); }

bool insideGameArea(eng::Vec2 design) {
    const eng::Size area = stage().getDesignResolutionSize();
    return design.x >= 0 && design.y >= 0 && design.x <= area.width && design.y <= area.height;
}

// Moves `last` on to now, so successive calls split real time without gap or overlap.
float secondsSince(Clock::time_point& last) {
    const Clock::time_point now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - last).count();
    last = now;
    return seconds;
}

}  // namespace

void DesktopLoop::pointerPressed(eng::Vec2 framePixel) {
    const eng::Vec2 design = toDesign(framePixel);
    // A press refused here leaves pointerDown_ false, so the moves and the release that follow it
    // are dropped too. Once accepted, a touch is followed even outside the game area.
    if (!insideGameArea(design)) return;
    pointerDown_ = true;
    dispatcher().dispatchTouchBegan(kTouchId, design);
}

void DesktopLoop::pointerMoved(eng::Vec2 framePixel) {
    if (pointerDown_) dispatcher().dispatchTouchMoved(kTouchId, toDesign(framePixel));
}

void DesktopLoop::pointerReleased(eng::Vec2 framePixel) {
    if (!pointerDown_) return;
    pointerDown_ = false;
    dispatcher().dispatchTouchEnded(kTouchId, toDesign(framePixel));
}

void DesktopLoop::backKey(bool pressed) { dispatcher().dispatchKey(eng::KeyCode::BACK, pressed); }

void DesktopLoop::key(eng::KeyCode code, bool pressed) {
    // Backspace is the back key where no screen takes it (a spelling question takes it to send
    // a letter back).
    if (!dispatcher().dispatchKey(code, pressed) && code == eng::KeyCode::BACKSPACE)
        dispatcher().dispatchKey(eng::KeyCode::BACK, pressed);
}

void DesktopLoop::textInput(const std::string& text) { dispatcher().dispatchTextInput(text); }

void DesktopLoop::wheel(eng::Vec2 framePixel, float steps) {
    const eng::Vec2 design = toDesign(framePixel);
    if (insideGameArea(design)) dispatcher().dispatchWheel(design, steps);
}

void DesktopLoop::frameResized(eng::Size pixels) {
    if (pixels.width > 0 && pixels.height > 0) stage().setFrameSize(pixels);
}

void DesktopLoop::frameExposed() { stage().setNeedsRedraw(); }

void DesktopLoop::frameShown(bool shown) { stage().setFrameShown(shown); }

void DesktopLoop::fullscreenToggled() {
    if (window_) window_->setFullscreen(!window_->isFullscreen());
}

bool DesktopLoop::pumpEvents() {
    // A closed window becomes a quit request, so the line below is the one test for a window
    // closed and a signal caught.
    if (!eng::SdlInput::pump(*this)) QuitRequest::request();
    return !QuitRequest::isRequested();
}

void DesktopLoop::sleepWhileIdle() {
    const double wait = stage().secondsUntilWork();
    if (wait <= 0) return;
    eng::SdlInput::waitForEvent(std::isinf(wait) ? -1.0 : wait);
    // The cap is the planned wait plus kLongestStep: a timer due in 2 s allows a step of up to
    // 2.25 s, and with no timer pending the step stays within 0.25 s however long the sleep was.
    const double longest = (std::isinf(wait) ? 0.0 : wait) + kLongestStep;
    stage().tick(static_cast<float>(std::min<double>(secondsSince(lastFrame_), longest)));
}

void DesktopLoop::run() {
    lastFrame_ = Clock::now();
    while (!stage().isEnded()) {
        sleepWhileIdle();
        // The tick after a sleep, or an event just handled, can have ended the stage.
        if (!pumpEvents() || stage().isEnded()) break;
        const Clock::time_point frameStart = Clock::now();
        stage().tick(std::min(secondsSince(lastFrame_), kLongestStep));
        // Without vsync the renderer returns at once: a busy stage waits for the rest of the
        // frame interval (an idle one sleeps in sleepWhileIdle instead).
        if (!stage().isIdle()) {
            // Counted from before the tick, so the time spent drawing is part of the interval; a
            // moment already past does not wait.
            const auto interval = std::chrono::duration<float>(stage().getAnimationInterval());
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration_cast<Clock::duration>(interval));
        }
    }
}

}  // namespace vexilla
