/*
 * Interpolates a keyed float and hands each value to the target through a delegate interface,
 * which is looked up once, at start.
 */
#include "engine/actions/ActionTween.h"

#include "engine/scene/Node.h"

namespace eng {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    return createAutoreleased(new ActionTween, [&](ActionTween* a) {
        return a->initWithDuration(duration, key, from, to);
    });
}

bool ActionTween::initWithDuration(float duration, const std::string& key, float from, float to) {
    key_ = key;
    from_ = from;
    to_ = to;
    return ActionInterval::initWithDuration(duration);
}

ActionTween* ActionTween::clone() const { return create(duration_, key_, from_, to_); }

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null if the node lacks the interface; update then returns early while the action still runs
    // its time.
    delegate_ = dynamic_cast<ActionTweenDelegate*>(target);
}

void ActionTween::update(float progress) {
    if (!delegate_ || !target_) return;
    // Progress 1 sends to_ itself, free of rounding.
    delegate_->updateTweenAction(progress == 1 ? to_ : from_ + (to_ - from_) * progress, key_);
}

}  // namespace eng
