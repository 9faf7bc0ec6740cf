#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Scales the node to absolute x and y scales.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    [[nodiscard]] ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the node's scales by the factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    [[nodiscard]] ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    float factorX_ = 1, factorY_ = 1;
};

// Rotates the node to an absolute angle in degrees (clockwise), the short way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    [[nodiscard]] RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

// Rotates the node by an angle in degrees (clockwise).
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    [[nodiscard]] RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    float delta_ = 0;
    float start_ = 0;
};

}  // namespace eng
