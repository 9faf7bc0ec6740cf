#include "host/web/WebLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "engine/scene/Stage.h"

namespace vexilla {
namespace {

using Clock = std::chrono::steady_clock;

struct LoopState {
    DesktopLoop input;
    Clock::time_point lastTick;
    bool sleeping = false;
    double sleptFor = 0;  // the stage's wait when the loop went to sleep (infinite: input only)
    int timer = 0;        // bumps so that a stale timer does not wake a later sleep
    unsigned ticks = 0;
};

LoopState& state() {
    static LoopState loop;
    return loop;
}

void wakeFromTimer(void* token) {
    if (reinterpret_cast<std::intptr_t>(token) == state().timer) WebLoop::wake();
}

}  // namespace

void WebLoop::start() {
    state().lastTick = Clock::now();
    // 0 frames a second: the browser's animation frames.
    emscripten_set_main_loop(&WebLoop::frame, 0, false);
}

void WebLoop::wake() {
    LoopState& loop = state();
    if (!loop.sleeping) return;
    loop.sleeping = false;
    ++loop.timer;
    emscripten_resume_main_loop();
}

unsigned WebLoop::ticks() { return state().ticks; }

void WebLoop::sleep(double seconds) {
    LoopState& loop = state();
    loop.sleeping = true;
    loop.sleptFor = seconds;
    ++loop.timer;
    emscripten_pause_main_loop();
    if (!std::isinf(seconds))
        emscripten_async_call(wakeFromTimer, reinterpret_cast<void*>(std::intptr_t{loop.timer}),
                              static_cast<int>(std::ceil(seconds * 1000)));
}

float WebLoop::secondsSinceLastTick() {
    LoopState& loop = state();
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - loop.lastTick).count();
    loop.lastTick = now;
    return static_cast<float>(seconds);
}

void WebLoop::frame() {
    LoopState& loop = state();
    eng::Stage& stage = eng::Stage::instance();
    if (loop.sleptFor > 0) {
        // The time slept passes for the timers before the input that ended the sleep is
        // handled, so that an action the input starts begins with a short step.
        const double longest = (std::isinf(loop.sleptFor) ? 0.0 : loop.sleptFor) +
                               static_cast<double>(DesktopLoop::kLongestStep);
        loop.sleptFor = 0;
        stage.tick(static_cast<float>(std::min<double>(secondsSinceLastTick(), longest)));
    }
    loop.input.pumpEvents();
    // A long gap (a hidden tab) is not played as one huge step.
    stage.tick(std::min(secondsSinceLastTick(), DesktopLoop::kLongestStep));
    ++loop.ticks;
    if (stage.isEnded()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (const double wait = stage.secondsUntilWork(); wait > 0) sleep(wait);
}

}  // namespace vexilla

extern "C" {

EMSCRIPTEN_KEEPALIVE void vexilla_wake() { vexilla::WebLoop::wake(); }

}  // extern "C"
