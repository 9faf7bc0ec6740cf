/*
 * Swaps a movement for a fade out, an instant jump and a fade in if reduced motion is on when the
 * action is built.
 */
#include "ui/Motion.h"

#include "engine/actions/Actions.h"
#include "ui/Settings.h"

namespace motion {

namespace {

// The final opacity is read now, not when the action runs, so the node should have its resting
// opacity at this point: built at 100, the action fades back to 100.
eng::FiniteTimeAction* fadeAround(eng::Node* node, eng::FiniteTimeAction* jump, float duration) {
    node->setCascadeOpacityEnabled(true);
    return eng::Sequence::create({eng::FadeTo::create(duration / 2, 0), jump,
                                  eng::FadeTo::create(duration / 2, node->getOpacity())});
}

}  // namespace

bool reduced() { return Settings::settings()->reducedMotion; }

eng::FiniteTimeAction* slideTo(eng::Node* node, eng::FiniteTimeAction* movement, float duration,
                               const eng::Vec2& target) {
    if (!reduced() || !node) return movement;
    return fadeAround(node, eng::Place::create(target), duration);
}

eng::FiniteTimeAction* slideBy(eng::Node* node, eng::FiniteTimeAction* movement, float duration,
                               const eng::Vec2& delta) {
    if (!reduced() || !node) return movement;
    return fadeAround(node, eng::MoveBy::create(0, delta), duration);
}

}  // namespace motion
