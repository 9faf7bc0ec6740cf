#pragma once

#include <string>

#include "engine/actions/ActionTween.h"
#include "ui/NumberLabel.h"

// A number label that counts up or down to a new value: 0.1 s per unit of difference, at
// least 0.1 s and at most 2 s, easing out.
class NumberLabelRollAnimation : public NumberLabel, public eng::ActionTweenDelegate {
  public:
    static NumberLabelRollAnimation* create(int value, const std::string& prefix,
                                            const std::string& suffix, const LabelConfig& config);
    static NumberLabelRollAnimation* create(IntValue* value, const std::string& prefix,
                                            const std::string& suffix, const LabelConfig& config);

    void updateTweenAction(float value, const std::string& key) override;
    // The duration of a roll from `from` to `to`.
    [[nodiscard]] float rollDuration(int from, int to) const;

    // The value being shown during a roll.
    float currentValue = 0;
    float secondsPerUnit = 0.1f;
    float maxDuration = 2.0f;
    float minDuration = 0.1f;

    static constexpr int kRollActionTag = 123;

  protected:
    void updateValueLabel(int value) override;

  private:
    // The value the running roll ends at, shown exactly at its end: a float holds whole numbers
    // exactly only up to 2^24.
    int rollTarget_ = 0;
};
