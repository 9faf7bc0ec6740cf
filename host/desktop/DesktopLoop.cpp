#include "host/desktop/DesktopLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Stage.h"

namespace vexilla {
namespace {

eng::EventDispatcher& dispatcher() { return *eng::Stage::instance().getEventDispatcher(); }
eng::Vec2 toDesign(eng::Vec2 framePixel) {
    return eng::Stage::instance().convertFrameToDesign(framePixel);
}

}  // namespace

void DesktopLoop::pointerPressed(eng::Vec2 framePixel) {
    pointerDown_ = true;
    dispatcher().dispatchTouchBegan(kTouchId, toDesign(framePixel));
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

void DesktopLoop::run() {
    using Clock = std::chrono::steady_clock;
    eng::Stage& stage = eng::Stage::instance();
    auto last = Clock::now();
    while (pumpEvents() && !stage.isEnded()) {
        auto now = Clock::now();
        float dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestStep);
        last = now;
        stage.tick(dt);
        // Without vsync the renderer returns at once: wait for the rest of the frame interval.
        auto interval = std::chrono::duration<float>(stage.getAnimationInterval());
        std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(interval));
    }
}

}  // namespace vexilla
