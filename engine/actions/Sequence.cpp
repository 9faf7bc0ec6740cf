/*
 * Combines actions in series, in parallel or in a loop. Series and parallel groups turn their own
 * progress back into seconds and give each part its share as a progress value, so parts are
 * started, updated and stopped here but never stepped. Repeat reuses the series logic by
 * overriding how parts are looked up. The endless loop has no duration, so it steps its inner
 * action directly and restarts it when done.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased(new Sequence,
                              [&](Sequence* a) { return a->initWithActions(actions); });
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        parts_.emplace_back(action);
        // Start times are fixed here, while update reads part lengths live, so set the parts'
        // durations before building the sequence.
        starts_.push_back(total);
        total += action->getDuration();
    }
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& part : parts_) copies.push_back(part->clone());
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Finished parts were already stopped in update, and later ones have not started.
    if (currentStarted_ && current_ < partCount()) part(current_)->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    Node* target = target_;
    // Progress 1 completes every remaining part whatever the computed time, as duration_ is a
    // float narrowed from a double sum.
    bool atEnd = progress >= 1;
    double time = std::clamp(double(progress), 0.0, 1.0) * duration_;
    // A part can run code that stops this sequence; if target_ changes, no further part is
    // started.
    while (current_ < partCount() && target_ == target) {
        FiniteTimeAction* action = part(current_);
        double start = partStart(current_);
        double length = action->getDuration();
        if (!currentStarted_) {
            if (!atEnd && time < start - kActionTimeEpsilon) break;
            action->startWithTarget(target);
            currentStarted_ = true;
        }
        // One update may pass several parts. With lengths 1, 0 and 2, progress 0.5 is time 1.5:
        // the first two get their end state in order, then the third starts and gets (1.5 - 1) / 2
        // = 0.25.
        if (atEnd || time >= start + length - kActionTimeEpsilon) {
            action->update(1);
            action->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        action->update(length > 0 ? static_cast<float>((time - start) / length) : 1.0f);
        break;
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased(new Repeat,
                              [&](Repeat* a) { return a->initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    // The inherited part lists stay empty; the overridden lookups return the same action for each
    // round. A 0.5 s action run 4 times lasts 2 s, and at time 1.25 round index 2, which began at
    // 1.0, is at progress 0.5.
    return ActionInterval::initWithDuration(
        static_cast<float>(double(action->getDuration()) * times));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased(new Spawn, [&](Spawn* a) { return a->initWithActions(actions); });
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        parts_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    return ActionInterval::initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& part : parts_) copies.push_back(part->clone());
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared on each start, so the group can run again inside a repeat.
    finished_.assign(parts_.size(), false);
    for (auto& part : parts_) part->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (!finished_[i]) parts_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    double time = std::clamp(double(progress), 0.0, 1.0) * duration_;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        double length = parts_[i]->getDuration();
        if (progress >= 1 || time >= length - kActionTimeEpsilon) {
            // Marked before the part's last update: if that stops the whole group, stop skips this
            // part, which is stopped just below.
            finished_[i] = true;
            parts_[i]->update(1);
            parts_[i]->stop();
        } else {
            // A zero length takes the branch above, so this never divides by zero. With parts of 1
            // and 4 s at time 2, the first is finished and the second gets 0.5.
            parts_[i]->update(static_cast<float>(time / length));
        }
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased(new RepeatForever,
                              [&](RepeatForever* a) { return a->initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    inner_ = action;
    return action != nullptr;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!inner_->isDone() || !target_) return;
    // Taken before the restart, which begins a new run. An elapsed time of 1.02 on a 1 s action
    // carries 0.02 over.
    double overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    // Restarting makes the inner action read the node again, so a relative move goes on from where
    // it ended.
    inner_->startWithTarget(target_);
    // A zero-length inner action runs once a frame instead of spinning here.
    if (inner_->getDuration() > 0 && overshoot > kActionTimeEpsilon)
        inner_->step(static_cast<float>(overshoot));
}

}  // namespace eng
