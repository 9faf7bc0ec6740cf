#pragma once

#include "engine/core/Object.h"

namespace eng {

class Node;

// Something a node does over time, run by the action manager. `startWithTarget` binds it to a
// node and captures the start state; `step` advances it by a frame's time; `update` sets the
// state for a progress in [0, 1] (eases may pass values slightly outside).
class Action : public Object {
  public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy with the same parameters, not bound to any node.
    [[nodiscard]] virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Called by the action manager when the action is done.
    virtual void stop();
    [[nodiscard]] virtual bool isDone() const { return true; }
    virtual void step(float dt) = 0;
    virtual void update(float progress);

    [[nodiscard]] Node* getTarget() const { return target_; }
    [[nodiscard]] Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

  protected:
    // Not retained: the action manager keeps the node alive while the action runs.
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

  private:
    int tag_ = INVALID_TAG;
};

// An action with a known duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
  public:
    [[nodiscard]] float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    [[nodiscard]] FiniteTimeAction* clone() const override = 0;

  protected:
    float duration_ = 0;
};

// An action that lasts its duration: progress is the elapsed time over the duration, and the
// end state is reached exactly when the elapsed time reaches the duration.
class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    [[nodiscard]] double getElapsed() const { return elapsed_; }
    [[nodiscard]] ActionInterval* clone() const override = 0;

  private:
    double elapsed_ = 0;
};

// An action that happens at once on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }
    // Runs the action's effect; called once with progress 1.
    void update(float progress) override;
    [[nodiscard]] ActionInstant* clone() const override = 0;

  protected:
    virtual void execute() = 0;

  private:
    bool done_ = false;
};

// Sums of float frame steps drift by a few ulps: an interval within this margin of its end is done.
inline constexpr double kActionTimeEpsilon = 1e-5;

}  // namespace eng
