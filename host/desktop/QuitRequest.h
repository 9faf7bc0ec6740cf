#pragma once

#include <functional>

namespace vexilla {

// The program's "please finish": SIGINT, SIGTERM, SIGHUP, SIGQUIT and a closed window set it. The
// loop and the script stop at the next frame, and the program saves and exits 0.
class QuitRequest {
  public:
    // Turns SIGINT, SIGTERM, SIGHUP and SIGQUIT into a request. They are blocked in every thread
    // and taken by a thread of their own, which then calls `wake` (to end a loop sleeping for
    // input); call it before any other thread starts, so that they all inherit the mask.
    static void catchSignals(std::function<void()> wake);
    static void request();
    [[nodiscard]] static bool isRequested();
    // Tests: back to not requested.
    static void clear();
};

}  // namespace vexilla
