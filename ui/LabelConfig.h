#pragma once

#include <string>

#include "engine/core/Types.h"

// How a text label is made: every label of the game is created from one of these.
struct LabelConfig {
    // Where the font comes from.
    enum FontType { SystemFont = 0, TrueTypeFont = 1, BitmapFont = 2 };
    // Horizontal alignment in the engine's numbering.
    enum Alignment { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

    int type = SystemFont;
    // The system font's name (type 0) or the font file (types 1 and 2).
    std::string fontName;
    // Point size, for system and TrueType fonts.
    float fontSize = 20;
    int alignment = AlignCenter;
    eng::Color3B color{255, 0, 0};

    LabelConfig() = default;
    // A centred label in a system font.
    LabelConfig(std::string font, float size, eng::Color3B textColor);

    bool operator==(const LabelConfig&) const = default;
};
