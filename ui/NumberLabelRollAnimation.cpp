/*
 * Counts a number label towards its new value by tweening a float and writing a whole number into
 * the label at each step. updateValueLabel starts a tagged, eased action on the label itself, and
 * that action calls back into updateTweenAction under kTweenKey. The two share rollTarget_, which
 * has to be set before the action runs.
 */
#include "ui/NumberLabelRollAnimation.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/actions/Actions.h"

namespace {

const std::string kTweenKey = "currentValue";

// Truncates toward zero within the int range: the float of INT_MAX is 2^31, beyond it.
int truncateToInt(float value) {
    // A double holds both int limits exactly, so 2147483648.0f comes down to 2147483647 here;
    // casting it unclamped would be undefined.
    const double clamped = std::clamp(static_cast<double>(value), static_cast<double>(INT_MIN),
                                      static_cast<double>(INT_MAX));
    return static_cast<int>(clamped);
}

}  // namespace

NumberLabelRollAnimation* NumberLabelRollAnimation::create(int value, const std::string& prefix,
                                                           const std::string& suffix,
                                                           const LabelConfig& config) {
    return createNumberLabel<NumberLabelRollAnimation>(value, prefix, suffix, config);
}

NumberLabelRollAnimation* NumberLabelRollAnimation::create(IntValue* value,
                                                           const std::string& prefix,
                                                           const std::string& suffix,
                                                           const LabelConfig& config) {
    return createNumberLabel<NumberLabelRollAnimation>(value, prefix, suffix, config);
}

// With the default settings, 5 to 12 is 7 units and takes 0.7 s, while 0 to 100 would take 10 s
// and is cut to 2 s.
float NumberLabelRollAnimation::rollDuration(int from, int to) const {
    // In floating point: the difference of two ints can overflow an int.
    double units = std::max(1.0, std::abs(static_cast<double>(to) - from));
    return std::clamp(static_cast<float>(units * secondsPerUnit), minDuration, maxDuration);
}

void NumberLabelRollAnimation::updateValueLabel(int value) {
    const int from = this->value();
    if (value == from) return;
    currentValue = static_cast<float>(from);
    rollTarget_ = value;
    // Without this, an earlier roll still running would keep writing its own numbers into the
    // label.
    stopActionByTag(kRollActionTag);
    eng::Action* roll =
        eng::EaseOut::create(eng::ActionTween::create(rollDuration(from, value), kTweenKey,
                                                      currentValue, static_cast<float>(value)),
                             2);
    roll->setTag(kRollActionTag);
    runAction(roll);
}

void NumberLabelRollAnimation::updateTweenAction(float value, const std::string& key) {
    if (key != kTweenKey) return;
    currentValue = value;
    // The tween's end is a float: a target of 16777217 arrives as 16777216, and truncating that
    // would end one short, so a match shows the int target.
    setValueLabel(value == static_cast<float>(rollTarget_) ? rollTarget_ : truncateToInt(value));
}
