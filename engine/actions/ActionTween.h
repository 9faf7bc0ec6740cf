#pragma once

#include <string>

#include "engine/actions/Action.h"

namespace eng {

// What a node implements to be driven by an ActionTween: receives the tweened value and its key.
class ActionTweenDelegate {
  public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

// Tweens a named value from `from` to `to` and hands every step to the target, which must be an
// ActionTweenDelegate (on any other node the action does nothing).
class ActionTween : public ActionInterval {
  public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);
    bool initWithDuration(float duration, const std::string& key, float from, float to);
    [[nodiscard]] ActionTween* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    std::string key_;
    float from_ = 0;
    float to_ = 0;
    ActionTweenDelegate* delegate_ = nullptr;
};

}  // namespace eng
