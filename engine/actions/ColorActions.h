#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace eng {

// Changes the node's opacity to a value.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);
    [[nodiscard]] FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

// Fades the node from its current opacity to fully opaque.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    [[nodiscard]] FadeIn* clone() const override;
};

// Fades the node from its current opacity to fully transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    [[nodiscard]] FadeOut* clone() const override;
};

// Changes the node's colour to a value.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);
    [[nodiscard]] TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  private:
    Color3B end_;
    Color3B start_;
};

// Does nothing for its duration (a pause in a sequence).
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    [[nodiscard]] DelayTime* clone() const override;
};

}  // namespace eng
