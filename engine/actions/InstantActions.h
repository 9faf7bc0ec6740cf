#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace eng {

class Show : public ActionInstant {
  public:
    static Show* create();
    [[nodiscard]] Show* clone() const override;

  protected:
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    [[nodiscard]] Hide* clone() const override;

  protected:
    void execute() override;
};

// Removes the node from its parent (with cleanup unless told otherwise).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    [[nodiscard]] RemoveSelf* clone() const override;

  protected:
    void execute() override;

  private:
    bool cleanup_ = true;
};

// Sets the node's position.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    [[nodiscard]] Place* clone() const override;

  protected:
    void execute() override;

  private:
    Vec2 position_;
};

// Calls a function.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    [[nodiscard]] CallFunc* clone() const override;

  protected:
    void execute() override;

  private:
    std::function<void()> function_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);
    [[nodiscard]] CallFuncN* clone() const override;

  protected:
    void execute() override;

  private:
    std::function<void(Node*)> function_;
};

}  // namespace eng
