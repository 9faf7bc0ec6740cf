#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Runs per-frame updates and timed callbacks, driven by the stage's tick. Every entry belongs to
// a target (a node, or any address the caller owns) and can be paused and cancelled with it.
// Order is deterministic: updates by priority (lower first), then by registration; then timers
// by registration. Scheduling or cancelling from inside a callback is safe: a new entry first
// runs in the next frame, a cancelled one never runs again.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = ~0u;
    // The action manager's update runs before every other update.
    static constexpr int PRIORITY_SYSTEM = -1000;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A per-frame update of the target; a second call for the same target changes nothing.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);

    // A callback every `interval` seconds (0: every frame), `repeat` extra times after the first
    // (REPEAT_FOREVER for no end), the first run after `delay` (or after `interval` when the
    // delay is 0). Scheduling an existing key of the target replaces its timing.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused,
                  const std::string& key);
    void scheduleOnce(Callback callback, const void* target, float delay, bool paused,
                      const std::string& key);
    void unschedule(const std::string& key, const void* target);
    // Every timer and the update of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    [[nodiscard]] bool isScheduled(const std::string& key, const void* target) const;
    [[nodiscard]] bool isUpdateScheduled(const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    [[nodiscard]] bool isTargetPaused(const void* target) const;

    // Time scale applied to every dt (1 is real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    [[nodiscard]] float getTimeScale() const { return timeScale_; }

    // One frame: every update, then every due timer.
    void update(float dt);
    // Seconds of frame time until a callback runs: 0 while a per-frame update (or timer) is
    // active, the time left of the timer due first otherwise, infinity when nothing will run.
    // Entries of `ignored` (the action manager's update, which the stage judges by itself) and
    // paused ones do not count.
    [[nodiscard]] double secondsUntilDue(const void* ignored) const;

  private:
    struct Update {
        const void* target;
        int priority;
        bool paused;
        bool dead;
        Callback callback;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;
        unsigned timesRun;
        bool useDelay;
        bool paused;
        bool dead;
    };

    void runUpdates(float dt);
    void runTimers(float dt, std::size_t count);
    bool fireTimer(std::size_t index);
    void purgeDead();
    Timer* findTimer(const std::string& key, const void* target);
    const Timer* findTimer(const std::string& key, const void* target) const;

    void insertUpdate(Update update);
    void setTargetPaused(const void* target, bool paused);

    std::vector<Update> updates_;
    // Updates scheduled while walking, merged in order after the walk.
    std::vector<Update> addedUpdates_;
    std::vector<Timer> timers_;
    float timeScale_ = 1;
    int walking_ = 0;
};

}  // namespace eng
