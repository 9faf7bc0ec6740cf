/*
 * Animates a node's opacity and colour one byte channel at a time. Creation stores only the end
 * value and duration; the start value is read from the node when the action starts, and each
 * update blends the two and writes the result back. The fades to the two extremes are the general
 * fade with a fixed end value.
 */
#include "engine/actions/ColorActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {
namespace {

std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float progress) {
    float value = float(from) + (float(to) - float(from)) * progress;
    // Rounds to nearest, so 255 to 0 at progress 0.5 gives 128. The clamp matters because an ease
    // can pass progress above 1: 200 to 255 at 1.2 gives 266, which would wrap to 10 in a byte.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased(new FadeTo,
                              [&](FadeTo* a) { return a->initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start and not at creation, so a fade inside a sequence continues from the opacity
    // the earlier parts left.
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, progress));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased(new FadeIn,
                              [&](FadeIn* a) { return a->initWithDuration(duration, 255); });
}

// Overridden so that the copy stays a FadeIn; create supplies the 255 again.
FadeIn* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased(new FadeOut,
                              [&](FadeOut* a) { return a->initWithDuration(duration, 0); });
}

FadeOut* FadeOut::clone() const { return create(duration_); }

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return create(duration, Color3B{r, g, b});
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased(new TintTo,
                              [&](TintTo* a) { return a->initWithDuration(duration, color); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    end_ = color;
    return ActionInterval::initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float progress) {
    if (!target_) return;
    // Channels are blended and rounded independently of each other.
    target_->setColor({lerpByte(start_.r, end_.r, progress), lerpByte(start_.g, end_.g, progress),
                       lerpByte(start_.b, end_.b, progress)});
}

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased(new DelayTime,
                              [&](DelayTime* a) { return a->initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const { return create(duration_); }

}  // namespace eng
