#pragma once

#include <cmath>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/TextLayout.h"

namespace eng::test {

// Fixed metrics for tests: every character is half the font size wide, CJK characters the full
// size; the line height is 1.25 × size. Renders solid boxes and counts its calls.
class FakeTextRasterizer : public TextRasterizer {
  public:
    [[nodiscard]] TextMetrics measure(const FontSpec& font, const std::string& utf8) override {
        ++measures;
        TextMetrics m;
        for (char32_t c : utf8::decode(utf8)) m.width += text::isCjk(c) ? font.size : font.size / 2;
        m.ascent = font.size * 0.8f;
        m.descent = font.size * 0.2f;
        m.lineHeight = font.size * 1.25f;
        return m;
    }

    [[nodiscard]] Image render(const FontSpec& font, const std::string& utf8) override {
        ++renders;
        lastFont = font;
        TextMetrics m = measure(font, utf8);
        Image image(static_cast<int>(std::ceil(m.width)),
                    static_cast<int>(std::ceil(m.lineHeight)));
        for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = 255;
        return image;
    }

    int measures = 0;
    int renders = 0;
    FontSpec lastFont;
};

}  // namespace eng::test
