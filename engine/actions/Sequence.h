#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Ptr.h"

namespace eng {

// Runs actions one after another. The duration is the sum of the parts'; the time is split
// exactly between them: at the boundary the earlier part is at its end state and the next one
// starts, and instant parts run when the time reaches them.
class Sequence : public ActionInterval {
  public:
    // Null entries are skipped.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    [[nodiscard]] Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

  protected:
    [[nodiscard]] virtual std::size_t partCount() const { return parts_.size(); }
    [[nodiscard]] virtual FiniteTimeAction* part(std::size_t index) const { return parts_[index]; }
    [[nodiscard]] virtual double partStart(std::size_t index) const { return starts_[index]; }

  private:
    std::vector<Ptr<FiniteTimeAction>> parts_;
    std::vector<double> starts_;
    std::size_t current_ = 0;  // parts before it are finished
    bool currentStarted_ = false;
};

// Runs an action a number of times in a row; each run starts from the state the last one left.
class Repeat : public Sequence {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    [[nodiscard]] Repeat* clone() const override;
    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return inner_; }

  protected:
    [[nodiscard]] std::size_t partCount() const override { return times_; }
    [[nodiscard]] FiniteTimeAction* part(std::size_t) const override { return inner_; }
    [[nodiscard]] double partStart(std::size_t index) const override {
        return double(index) * inner_->getDuration();
    }

  private:
    Ptr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
};

// Runs actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    [[nodiscard]] Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

  private:
    std::vector<Ptr<FiniteTimeAction>> parts_;
    std::vector<bool> finished_;
};

// Runs an interval action again and again until stopped; time left over at the end of one run
// carries into the next.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    [[nodiscard]] RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_; }

  private:
    Ptr<ActionInterval> inner_;
};

}  // namespace eng
