#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ptr.h"

namespace eng {

// Wraps an interval action and reshapes its progress curve. Every ease maps 0 to 0 and 1 to 1,
// so the wrapped action starts and ends exactly where it would without the ease.
class ActionEase : public ActionInterval {
  public:
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_; }
    // The reshaped progress.
    [[nodiscard]] virtual float ease(float progress) const = 0;

  protected:
    Ptr<ActionInterval> inner_;
};

// An ease with a rate: progress^rate for EaseIn, and its mirror images.
class EaseRateAction : public ActionEase {
  public:
    bool initWithAction(ActionInterval* action, float rate);
    [[nodiscard]] float getRate() const { return rate_; }

  protected:
    float rate_ = 2;
};

// Starts slowly and speeds up.
class EaseIn : public EaseRateAction {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    [[nodiscard]] EaseIn* clone() const override;
    [[nodiscard]] float ease(float progress) const override;
};

// Starts fast and slows down.
class EaseOut : public EaseRateAction {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    [[nodiscard]] EaseOut* clone() const override;
    [[nodiscard]] float ease(float progress) const override;
};

// Slow at both ends.
class EaseInOut : public EaseRateAction {
  public:
    static EaseInOut* create(ActionInterval* action, float rate);
    [[nodiscard]] EaseInOut* clone() const override;
    [[nodiscard]] float ease(float progress) const override;
};

// Pulls back a little before it starts and overshoots a little before it settles.
class EaseBackInOut : public ActionEase {
  public:
    static EaseBackInOut* create(ActionInterval* action);
    [[nodiscard]] EaseBackInOut* clone() const override;
    [[nodiscard]] float ease(float progress) const override;
};

}  // namespace eng
