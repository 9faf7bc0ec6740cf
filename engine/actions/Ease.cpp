/*
 * Bends the progress of a wrapped interval action. The wrapper copies the inner duration and keeps
 * the time itself, so the inner action is never stepped here: it is only started, updated with the
 * eased progress, and stopped along with the wrapper.
 */
#include "engine/actions/Ease.h"

#include <cmath>

namespace eng {

bool ActionEase::initWithAction(ActionInterval* action) {
    // The other methods use inner_ unchecked, so a null has to fail here.
    if (!action) return false;
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    // The curve is skipped at both ends, so the inner action gets exactly 0 or 1 and can land on
    // its exact end value. In between, the curve may leave that range.
    inner_->update(progress >= 1 ? 1.0f : progress <= 0 ? 0.0f : ease(progress));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased(new EaseIn,
                              [&](EaseIn* a) { return a->initWithAction(action, rate); });
}
// The inner action is cloned too, since it holds the running state of one target.
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased(new EaseOut,
                              [&](EaseOut* a) { return a->initWithAction(action, rate); });
}
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
// The inverse power of EaseIn: with rate 2, 0.25 becomes 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAutoreleased(new EaseInOut,
                              [&](EaseInOut* a) { return a->initWithAction(action, rate); });
}
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
float EaseInOut::ease(float t) const {
    // Each half is a scaled power curve, meeting at 0.5. With rate 2, 0.25 gives 0.125 and 0.75
    // gives 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    return createAutoreleased(new EaseBackInOut,
                              [&](EaseBackInOut* a) { return a->initWithAction(action); });
}
EaseBackInOut* EaseBackInOut::clone() const { return create(inner_->clone()); }
float EaseBackInOut::ease(float t) const {
    constexpr float overshoot = 1.70158f * 1.525f;
    t *= 2;
    // Goes negative early on: progress 0.25 gives about -0.1, and by symmetry 0.75 gives about 1.1
    // below.
    if (t < 1) return (t * t * ((overshoot + 1) * t - overshoot)) / 2;
    t -= 2;
    return (t * t * ((overshoot + 1) * t + overshoot)) / 2 + 1;
}

}  // namespace eng
