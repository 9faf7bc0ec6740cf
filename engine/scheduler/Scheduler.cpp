/*
 * Keeps two kinds of entry, per-frame updates sorted by priority and keyed timers in registration
 * order, and runs them from `update`. Cancelling only marks an entry dead, and `purgeDead` erases
 * it once no walk is in progress. New timers are appended straight to their list, beyond the count
 * taken at the start of the frame, while new updates wait in `addedUpdates_` because a sorted
 * insertion would shift entries under the walk. So callbacks may schedule and cancel freely while
 * indexes stay valid.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <limits>

namespace eng {
namespace {

// Sums of float frame steps drift by a few ulps; a timer due within this margin fires now.
constexpr double kTimeEpsilon = 1e-5;
// Bound on the runs of one timer in one frame, so that a huge dt cannot stall the frame.
constexpr int kMaxRunsPerFrame = 1000;

}  // namespace

void Scheduler::insertUpdate(Update update) {
    // upper_bound lands after entries of equal priority, which keeps registration order: a new 0
    // among -1000, 0, 5 goes between 0 and 5.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), update.priority,
                               [](int priority, const Update& u) { return priority < u.priority; });
    updates_.insert(at, std::move(update));
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    // Dead entries do not count, so a target cancelled during a walk can be scheduled again in the
    // same walk.
    if (isUpdateScheduled(target)) return;
    Update update{target, priority, paused, false, std::move(callback)};
    if (walking_ > 0)
        addedUpdates_.push_back(std::move(update));
    else
        insertUpdate(std::move(update));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&updates_, &addedUpdates_})
        for (Update& update : *list)
            if (update.target == target) update.dead = true;
    purgeDead();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    for (const auto* list : {&updates_, &addedUpdates_})
        for (const Update& update : *list)
            if (update.target == target && !update.dead) return true;
    return false;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    // The old timer is retired, not edited: the new one starts with no elapsed time or runs and
    // goes to the end of the order.
    if (Timer* existing = findTimer(key, target)) existing->dead = true;
    // The values follow the field order of Timer. `delay > 0` fills `useDelay`, so without a delay
    // the first wait is the interval.
    Timer timer{target,
                key,
                std::move(callback),
                std::max(0.0, double(interval)),
                std::max(0.0, double(delay)),
                0.0,
                repeat,
                0,
                delay > 0,
                paused,
                false};
    timers_.push_back(std::move(timer));
    purgeDead();
}

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, bool paused,
                             const std::string& key) {
    // Zero extra repeats end the timer after its first run; with no delay either, that run comes
    // on the next frame that reaches it.
    schedule(std::move(callback), target, 0, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = findTimer(key, target)) timer->dead = true;
    purgeDead();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer& timer : timers_)
        if (timer.target == target) timer.dead = true;
    // Comes last because its purge also sweeps out the timers marked above.
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (Timer& timer : timers_) timer.dead = true;
    for (auto* list : {&updates_, &addedUpdates_})
        for (Update& update : *list) update.dead = true;
    purgeDead();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
    for (Timer& timer : timers_)
        if (!timer.dead && timer.target == target && timer.key == key) return &timer;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

// Elapsed time is kept, so a 2 second timer paused at 0.5 still has 1.5 to go. Entries scheduled
// later follow their own `paused` argument.
void Scheduler::setTargetPaused(const void* target, bool paused) {
    for (Timer& timer : timers_)
        if (timer.target == target) timer.paused = paused;
    for (auto* list : {&updates_, &addedUpdates_})
        for (Update& update : *list)
            if (update.target == target) update.paused = paused;
}

void Scheduler::pauseTarget(const void* target) { setTargetPaused(target, true); }

void Scheduler::resumeTarget(const void* target) { setTargetPaused(target, false); }

bool Scheduler::isTargetPaused(const void* target) const {
    // The first live entry answers for the target, timers before updates; a target without entries
    // counts as not paused.
    for (const Timer& timer : timers_)
        if (timer.target == target && !timer.dead) return timer.paused;
    for (const auto* list : {&updates_, &addedUpdates_})
        for (const Update& update : *list)
            if (update.target == target && !update.dead) return update.paused;
    return false;
}

double Scheduler::secondsUntilDue(const void* ignored) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    auto counts = [ignored](const auto& entry) {
        return !entry.dead && !entry.paused && entry.target != ignored;
    };
    // Looked at before the time scale, since updates are called each frame even when the scaled dt
    // is 0.
    for (const auto* list : {&updates_, &addedUpdates_})
        if (std::any_of(list->begin(), list->end(), counts)) return 0;
    if (timeScale_ <= 0) return kNever;
    double soonest = kNever;
    for (const Timer& timer : timers_) {
        if (!counts(timer)) continue;
        if (!timer.useDelay && timer.interval <= 0) return 0;
        double period = timer.useDelay ? timer.delay : timer.interval;
        // Dividing by the scale converts to unscaled time: 1.5 seconds left at scale 0.5 are 3
        // seconds away.
        soonest = std::min(soonest, std::max(0.0, period - timer.elapsed) / timeScale_);
    }
    return soonest;
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    // A counter rather than a flag, so a nested `update` does not purge entries while the outer
    // walk still uses their indexes.
    ++walking_;
    // Timers scheduled from here on, by an update or another timer, first run next frame.
    std::size_t timerCount = timers_.size();
    runUpdates(dt);
    runTimers(dt, timerCount);
    --walking_;
    purgeDead();
}

void Scheduler::runUpdates(float dt) {
    // Walk by index: callbacks may mark entries dead but never move them while walking.
    std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Tested when the entry's turn comes, so a callback that cancels or pauses a later target
        // stops it in the same frame.
        if (updates_[i].dead || updates_[i].paused) continue;
        Callback callback = updates_[i].callback;  // the entry may die inside its own call
        callback(dt);
    }
}

void Scheduler::runTimers(float dt, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].dead || timers_[i].paused) continue;
        timers_[i].elapsed += dt;
        // A long frame is caught up run by run: interval 0.25 with dt 0.625 fires twice and
        // carries 0.125 over. Time left when the bound is hit stays in `elapsed` for later frames.
        for (int runs = 0; runs < kMaxRunsPerFrame; ++runs)
            if (!fireTimer(i)) break;
    }
}

// Fires the timer once if it is due; answers whether it may be due again in this frame.
bool Scheduler::fireTimer(std::size_t index) {
    Timer& timer = timers_[index];
    if (timer.dead || timer.paused) return false;
    double period = timer.useDelay ? timer.delay : timer.interval;
    bool everyFrame = !timer.useDelay && timer.interval <= 0;
    if (!everyFrame && timer.elapsed < period - kTimeEpsilon) return false;

    // A timed run reports its nominal period, an every-frame run the time gathered since its last
    // one.
    double passed = everyFrame ? timer.elapsed : period;
    // Firing within the margin can leave a tiny negative remainder, which is cut to 0.
    timer.elapsed = everyFrame ? 0.0 : std::max(0.0, timer.elapsed - period);
    bool wasDelay = timer.useDelay;
    timer.useDelay = false;
    ++timer.timesRun;
    // `repeat` counts the extra runs, so 2 means three in all. Marking the timer dead before the
    // last call lets the callback schedule the same key anew.
    if (timer.repeat != REPEAT_FOREVER && timer.timesRun > timer.repeat) timer.dead = true;

    Callback callback = timer.callback;  // the vector may grow inside the call
    callback(static_cast<float>(passed));
    // Looked up again because `timer` dangles if the callback made the vector reallocate.
    Timer& after = timers_[index];
    if (after.dead) return false;
    // After a delay an every-frame timer waits for the next frame.
    if (everyFrame || (wasDelay && after.interval <= 0)) return false;
    return true;
}

void Scheduler::purgeDead() {
    if (walking_ > 0) return;
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(updates_, [](const Update& u) { return u.dead; });
    // Runs after the dead are erased; updates cancelled while still waiting are dropped here, and
    // the others are inserted in the order they were scheduled.
    for (Update& update : addedUpdates_)
        if (!update.dead) insertUpdate(std::move(update));
    addedUpdates_.clear();
}

}  // namespace eng
