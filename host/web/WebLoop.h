#pragma once

#include "host/desktop/DesktopLoop.h"

namespace vexilla {

// The game's loop in the browser: one stage tick per animation frame, with the desktop loop's
// input handling (the mouse and the finger as one touch, the keys, the canvas resized). While
// the stage is idle the animation frames stop: the loop sleeps until input arrives (the page
// wakes it, see shell/vexilla.js) or the stage's next timer is due, and the time slept passes
// for the timers as on the desktop. An ended stage stops the loop.
class WebLoop {
  public:
    // Starts the animation frames; returns at once (the browser calls back).
    static void start();
    // Ends the sleep, if any: the next animation frame runs.
    static void wake();

    // Animation frames that ran (the stage counts those that drew).
    [[nodiscard]] static unsigned ticks();

  private:
    static void frame();
    static float secondsSinceLastTick();
    static void sleep(double seconds);
};

}  // namespace vexilla
