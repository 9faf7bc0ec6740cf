/*
 * Timed actions that change a node's scale or rotation. Each keeps its goal or its change from
 * creation, reads the node's current value in startWithTarget and writes an interpolated value in
 * update. Since the start is read that late, an action sets out from wherever the node is when it
 * begins, and startWithTarget has to run before update.
 */
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {
namespace {

float lerp(float from, float to, float progress) {
    // Returning `to` itself at progress 1 lands the last step exactly on the goal; from + (to -
    // from) can miss it by a rounding error.
    return progress == 1 ? to : from + (to - from) * progress;
}

}  // namespace

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased(
        new ScaleTo, [&](ScaleTo* a) { return a->initWithDuration(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, progress));
    target_->setScaleY(lerp(startY_, endY_, progress));
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased(new ScaleBy, [&](ScaleBy* a) {
        a->factorX_ = scaleX;
        a->factorY_ = scaleY;
        return a->initWithDuration(duration, scaleX, scaleY);
    });
}

// Copies the factors rather than endX_ and endY_, which hold one node's final scales once the
// action has started.
ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the plain factors that initWithDuration left here. Factor 2 on a node at scale 3
    // ends at 6, and a second run from there ends at 12.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased(new RotateTo,
                              [&](RotateTo* a) { return a->initWithDuration(duration, degrees); });
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    end_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // The difference is less than a full turn either way, so one correction brings it within
    // [-180, 180]. From 350 to 10 it is -340, which becomes 20, and the node ends at 370, the same
    // direction as 10.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float progress) {
    if (target_) target_->setRotation(start_ + delta_ * progress);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased(new RotateBy,
                              [&](RotateBy* a) { return a->initWithDuration(duration, degrees); });
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    delta_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float progress) {
    // The angle is not wrapped, so 720 makes two full turns.
    if (target_) target_->setRotation(lerp(start_, start_ + delta_, progress));
}

}  // namespace eng
