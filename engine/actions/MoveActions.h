#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace eng {

// Moves the node's position to an absolute point.
class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    [[nodiscard]] MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    Vec2 end_;
    Vec2 start_;
};

// Moves the node by a vector. Moves of several MoveBy actions running at once add up.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    [[nodiscard]] MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace eng
