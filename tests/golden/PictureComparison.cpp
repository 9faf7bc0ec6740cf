/*
 * Counts the pixels whose widest channel gap exceeds the tolerance and paints a map of them in the
 * same pass, fading the matching ones and marking the rest. Sizes are settled first, because both
 * pictures are then read at the same coordinates.
 */
#include "tests/golden/PictureComparison.h"

#include <cstdint>
#include <cstdlib>

namespace vexilla::golden {

namespace {

// Alpha weighs as much as a colour, and gaps are not summed: 3, 0, 8 and 1 give 8.
int largestChannelGap(const std::uint8_t* a, const std::uint8_t* b) {
    int gap = 0;
    for (int channel = 0; channel < 4; ++channel) {
        const int d = std::abs(static_cast<int>(a[channel]) - static_cast<int>(b[channel]));
        if (d > gap) gap = d;
    }
    return gap;
}

// A light grey of the reference pixel's brightness, so that the marks stand out.
void fade(const std::uint8_t* from, std::uint8_t* to) {
    const int light = (from[0] * 30 + from[1] * 59 + from[2] * 11) / 100;
    // The weights add up to 100, so light stays within 0..255 and the grey within 160..255: 100
    // gives 160 + 37 = 197.
    const auto grey = static_cast<std::uint8_t>(160 + light * 95 / 255);
    to[0] = to[1] = to[2] = grey;
    to[3] = 255;
}

void mark(std::uint8_t* to) {
    to[0] = 255;
    to[1] = 0;
    to[2] = 255;
    to[3] = 255;
}

}  // namespace

PictureComparison comparePictures(const eng::Image& reference, const eng::Image& actual,
                                  int channelTolerance) {
    PictureComparison result;
    result.sameSize =
        !reference.empty() && reference.width == actual.width && reference.height == actual.height;
    // Leaves total at 0, which share() turns into 1.0.
    if (!result.sameSize) return result;
    result.total = static_cast<std::size_t>(reference.width) * reference.height;
    result.difference = eng::Image(reference.width, reference.height);
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            const std::uint8_t* expected = reference.pixel(x, y);
            std::uint8_t* shown = result.difference.pixel(x, y);
            // A gap equal to the tolerance still matches.
            if (largestChannelGap(expected, actual.pixel(x, y)) > channelTolerance) {
                ++result.differing;
                mark(shown);
            } else {
                fade(expected, shown);
            }
        }
    }
    return result;
}

}  // namespace vexilla::golden
