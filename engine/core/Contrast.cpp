/*
 * Turns gamma-coded sRGB bytes into linear light, weighs them into one luminance per colour, and
 * compares two luminances to pick the text colour that reads better on a background.
 */
#include "engine/core/Contrast.h"

#include <algorithm>
#include <cmath>

namespace eng::contrast {

namespace {

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double luminance(const Color3B& color) {
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

double ratio(const Color3B& a, const Color3B& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A tie goes to black, because white has to win strictly.
Color3B readableOn(const Color3B& background) {
    return ratio(Color3B::WHITE, background) > ratio(Color3B::BLACK, background) ? Color3B::WHITE
                                                                                 : Color3B::BLACK;
}

}  // namespace eng::contrast
