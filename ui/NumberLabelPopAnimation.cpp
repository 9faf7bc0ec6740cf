/*
 * Animates a number change as a three-step sequence on the inner label node: grow, swap the text,
 * shrink. Both factories only forward to the shared createNumberLabel template, so what this adds
 * is the override that replaces an immediate text change.
 */
#include "ui/NumberLabelPopAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"

NumberLabelPopAnimation* NumberLabelPopAnimation::create(int value, const std::string& prefix,
                                                         const std::string& suffix,
                                                         const LabelConfig& config) {
    return createNumberLabel<NumberLabelPopAnimation>(value, prefix, suffix, config);
}

NumberLabelPopAnimation* NumberLabelPopAnimation::create(IntValue* value, const std::string& prefix,
                                                         const std::string& suffix,
                                                         const LabelConfig& config) {
    return createNumberLabel<NumberLabelPopAnimation>(value, prefix, suffix, config);
}

void NumberLabelPopAnimation::updateValueLabel(int value) {
    eng::Label* number = valueLabel();
    if (value == this->value() || !number || isInitializing()) return;
    const float half = popDuration * 0.5f;
    // Cancels an unfinished pop together with its pending text swap: with the default 0.4 s, a
    // second change after 0.1 s comes before the swap at 0.2 s, so the number in between is not
    // shown.
    number->stopAllActions();
    // By the time the call runs, onValueChanged has stored the new value.
    number->runAction(eng::Sequence::create({
        eng::ScaleTo::create(half, popScale),
        eng::CallFunc::create([this] { setValueLabel(this->value()); }),
        eng::ScaleTo::create(half, 1),
    }));
}
