#pragma once

#include <functional>

namespace eng {

// Saves as things happen, a burst at the price of one write: whatever changes what is kept
// (an answer, bulbs, a setting, a screen left) calls `request`, and the stage runs the save
// routine once at the end of that frame, however many requests came. Main thread only.
class SaveRequests {
  public:
    static SaveRequests& instance();

    // The routine that writes everything; empty for none (requests are then only remembered).
    void setRoutine(std::function<void()> routine);
    // Something to keep changed: the routine runs at the end of the current frame.
    void request();
    [[nodiscard]] bool isPending() const { return pending_; }
    // A request that the next runIfPending will carry out (there is a routine for it).
    [[nodiscard]] bool isDue() const { return pending_ && routine_ && !running_; }
    // Runs the routine when a request is pending (the stage calls it after every frame). A request
    // made while the routine runs is kept for the next frame. True when it ran.
    bool runIfPending();
    // Forgets a pending request (a save that has just happened some other way).
    void clear() { pending_ = false; }
    // How often the routine ran (tests count writes with it).
    [[nodiscard]] int runCount() const { return runs_; }

  private:
    SaveRequests() = default;

    std::function<void()> routine_;
    bool pending_ = false;
    bool running_ = false;
    int runs_ = 0;
};

}  // namespace eng
