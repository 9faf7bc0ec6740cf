#pragma once

// A text rasterizer whose widths are exact and font-free, so that line breaks can be asserted:
// every letter is half the font size wide and a line is one font size high. Letters render as
// blocks, so screenshots still show where the text went.
#include <algorithm>
#include <string>

#include "engine/render/TextRasterizer.h"
#include "services/Letters.h"

namespace markup_test {

class FixedWidthRasterizer : public eng::TextRasterizer {
  public:
    static float widthOf(const std::string& text, float size) {
        return static_cast<float>(utf8_letters(text).size()) * size * 0.5f;
    }
    eng::TextMetrics measure(const eng::FontSpec& font, const std::string& utf8) override {
        ++measureCount;
        return {widthOf(utf8, font.size), font.size * 0.8f, font.size * 0.2f, font.size};
    }
    eng::Image render(const eng::FontSpec& font, const std::string& utf8) override {
        int width = std::max(1, static_cast<int>(widthOf(utf8, font.size)));
        int height = std::max(1, static_cast<int>(font.size));
        eng::Image image(width, height);
        for (int y = height / 4; y < height - height / 4; ++y)
            for (int x = 0; x < width; ++x) {
                // Letters as solid blocks with a one-pixel gap, blanks left empty.
                if (x % std::max(1, static_cast<int>(font.size * 0.5f)) == 0) continue;
                std::uint8_t* p = image.pixel(x, y);
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        return image;
    }
    int measureCount = 0;
};

}  // namespace markup_test
