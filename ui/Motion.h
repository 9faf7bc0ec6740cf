#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"

// Movements on screen that honour the reduced-motion setting: with it on, a node that would
// slide or fly fades out over the first half of the time, is put where the movement ends and
// fades back in to its opacity over the second half, so that every screen ends as it would have
// and takes no longer. With it off, the movement is the one given.
namespace motion {

// Whether the player asked for reduced motion.
[[nodiscard]] bool reduced();

// The action `node` is to run for `movement` (any easing of a move to `target` taking
// `duration`): the movement itself, or with motion reduced its fade (the node's opacity then
// reaches its children).
[[nodiscard]] eng::FiniteTimeAction* slideTo(eng::Node* node, eng::FiniteTimeAction* movement,
                                             float duration, const eng::Vec2& target);
// The same for a move by `delta`.
[[nodiscard]] eng::FiniteTimeAction* slideBy(eng::Node* node, eng::FiniteTimeAction* movement,
                                             float duration, const eng::Vec2& delta);

}  // namespace motion
