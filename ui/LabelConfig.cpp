/*
 * Builds a configuration for a centred system font from name, size and colour.
 */
#include "ui/LabelConfig.h"

#include <utility>

LabelConfig::LabelConfig(std::string font, float size, eng::Color3B textColor)
    : type(SystemFont),
      fontName(std::move(font)),
      fontSize(size),
      alignment(AlignCenter),
      color(textColor) {}
