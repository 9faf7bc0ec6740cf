#pragma once

#include "ui/NumberLabel.h"

// A number label whose number pops when it changes: it grows to `popScale` over half of
// `popDuration`, shows the new value, and shrinks back over the other half. A new change
// during a pop restarts it from the current scale.
class NumberLabelPopAnimation : public NumberLabel {
  public:
    static NumberLabelPopAnimation* create(int value, const std::string& prefix,
                                           const std::string& suffix, const LabelConfig& config);
    static NumberLabelPopAnimation* create(IntValue* value, const std::string& prefix,
                                           const std::string& suffix, const LabelConfig& config);

    float popScale = 1.2f;
    float popDuration = 0.4f;

  protected:
    void updateValueLabel(int value) override;
};
