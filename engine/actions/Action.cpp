/*
 * Gives actions their shared timing: starting binds the target and rewinds the state, each step
 * turns time into a progress passed to update, and isDone reports the end.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float /*progress*/) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration ends here, before the division. With a duration of 1, an elapsed 0.999995
    // already gives progress 1, in agreement with isDone.
    if (duration_ <= 0 || elapsed_ >= duration_ - kActionTimeEpsilon) {
        update(1);
        return;
    }
    update(static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
}

bool ActionInterval::isDone() const {
    return duration_ <= 0 || elapsed_ >= duration_ - kActionTimeEpsilon;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/) { update(1); }

void ActionInstant::update(float /*progress*/) {
    // Further updates do nothing until startWithTarget clears the flag.
    if (done_) return;
    done_ = true;
    execute();
}

}  // namespace eng
