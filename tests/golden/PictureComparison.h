#pragma once

#include <cstddef>

#include "engine/render/Image.h"

namespace vexilla::golden {

// How far a picture is from its reference: a pixel differs when one of its four channels is
// more than `channelTolerance` away from the reference's, and the picture passes while the
// differing pixels are at most `allowedShare` of all.
struct Tolerance {
    int channelTolerance = 0;
    double allowedShare = 0.0;
};

struct PictureComparison {
    bool sameSize = false;
    std::size_t differing = 0;
    std::size_t total = 0;
    // The reference faded to grey, with every differing pixel in magenta: where to look.
    eng::Image difference;

    [[nodiscard]] double share() const {
        return total == 0 ? 1.0 : static_cast<double>(differing) / static_cast<double>(total);
    }
    [[nodiscard]] bool passes(const Tolerance& tolerance) const {
        return sameSize && share() <= tolerance.allowedShare;
    }
};

[[nodiscard]] PictureComparison comparePictures(const eng::Image& reference,
                                                const eng::Image& actual, int channelTolerance);

}  // namespace vexilla::golden
