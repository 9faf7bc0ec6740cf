/*
 * Moves a node either to a fixed point or by an offset. Both read the start position when the
 * action starts. The absolute move overwrites the position on each update, while the relative one
 * first takes in whatever others did to the node.
 */
#include "engine/actions/MoveActions.h"

#include "engine/scene/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased(new MoveTo,
                              [&](MoveTo* a) { return a->initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    end_ = position;
    return ActionInterval::initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float progress) {
    if (!target_) return;
    // The exact end point at progress 1, not start + (end - start) with its rounding.
    target_->setPosition(progress == 1 ? end_ : start_ + (end_ - start_) * progress);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased(new MoveBy,
                              [&](MoveBy* a) { return a->initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float progress) {
    if (!target_) return;
    // Whatever else moved the node since the last update shifts this move's start too.
    start_ += target_->getPosition() - previous_;
    // Two moves of 10 and 4 from x = 0: at progress 0.5 the first sets 5, the second shifts its
    // start to 5 and sets 7. At 1 they set 12, then 14, the sum.
    Vec2 position = start_ + delta_ * progress;
    target_->setPosition(position);
    // Without this, the next update would count this move's own step as outside movement.
    previous_ = position;
}

}  // namespace eng
