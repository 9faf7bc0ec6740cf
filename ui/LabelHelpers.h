#pragma once

#include <string>

#include "engine/scene/Label.h"
#include "ui/LabelConfig.h"

// The smallest gap between two texts side by side or one above the other, as a fraction of the
// screen's width (about 3 points on the narrowest screen).
inline constexpr float kMinimumTextGap = 0.01f;

// A label made from a shared configuration: system font (type 0), TrueType file (type 1) or
// bitmap font (type 2), at the configuration's size times `scale` (bitmap fonts keep their own
// size), with its alignment and colour, top-aligned and without fixed dimensions. Null for an
// unknown type or a font that cannot be loaded.
[[nodiscard]] eng::Label* createLabel(const std::string& text, const LabelConfig& config,
                                      float scale);
// The same with the settings' configuration number `labelClass` (1 … 5), or the settings'
// default configuration for any other number.
[[nodiscard]] eng::Label* createLabel(const std::string& text, int labelClass, float scale);
