#pragma once

#include "engine/core/Types.h"

// How well text stands out from what is behind it, as the web's accessibility guidelines
// measure it: 4.5:1 for text, 3:1 for large text.
namespace eng::contrast {

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
[[nodiscard]] double luminance(const Color3B& color);
// The contrast ratio of two colours, 1 (none) to 21 (black on white).
[[nodiscard]] double ratio(const Color3B& a, const Color3B& b);
// Black or white, whichever stands out more on `background`.
[[nodiscard]] Color3B readableOn(const Color3B& background);

inline constexpr double kText = 4.5;
inline constexpr double kLargeText = 3;

}  // namespace eng::contrast
