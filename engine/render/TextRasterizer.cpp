/*
 * Assembles a picture of several text lines from single lines drawn by the backend's render().
 * White lines are merged into one transparent picture pixel by pixel, and the colour is multiplied
 * in once at the end, so the merge has just coverage to compare.
 */
#include "engine/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Copies a white line picture into a picture of several, keeping the stronger coverage.
void copyLine(const Image& line, Image& target, int left, int top) {
    // Starting at -top skips rows above the target: with top = -3 the copy begins at row 3 of the
    // line.
    for (int y = std::max(0, -top); y < line.height && top + y < target.height; ++y)
        for (int x = std::max(0, -left); x < line.width && left + x < target.width; ++x) {
            const std::uint8_t* from = line.pixel(x, y);
            std::uint8_t* to = target.pixel(left + x, top + y);
            if (from[3] > to[3]) std::copy(from, from + 4, to);
        }
}

}  // namespace

Image TextRasterizer::renderLines(const FontSpec& font, const std::vector<PlacedLine>& lines,
                                  int width, int height, Color3B colour) {
    Image picture(std::max(width, 0), std::max(height, 0));
    for (const PlacedLine& placed : lines) {
        if (placed.utf8.empty()) continue;
        Image line = render(font, placed.utf8);
        // A 14 pixel line in a 20 pixel band moves down by 3; a line taller than its band gets a
        // negative shift.
        copyLine(
            line, picture, static_cast<int>(std::lround(placed.left)),
            static_cast<int>(std::lround(placed.top + (placed.height - float(line.height)) / 2)));
    }
    if (colour != Color3B::WHITE) {
        const unsigned factors[3] = {colour.r, colour.g, colour.b};
        // Alpha, the fourth byte, keeps the coverage.
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c)
                picture.pixels[i + c] =
                    static_cast<std::uint8_t>(picture.pixels[i + c] * factors[c] / 255);
    }
    return picture;
}

}  // namespace eng
