/*
 * Checks on small generated pictures which pixels count as differing, how their share decides the
 * verdict, and that unequal or empty pictures fail under the loosest tolerance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/golden/PictureComparison.h"

namespace vexilla::golden {
namespace {

eng::Image filled(int width, int height, std::uint8_t grey) {
    eng::Image image(width, height);
    // Every fourth byte is alpha, kept at 255 so that the picture is opaque whatever the grey.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = i % 4 == 3 ? 255 : grey;
    return image;
}

TEST(PictureComparisonTest, CountsThePixelsOffByMoreThanTheToleranceAndMarksThem) {
    const eng::Image reference = filled(10, 10, 100);
    eng::Image actual = reference;
    actual.pixel(1, 1)[0] = 108;  // within 8
    actual.pixel(2, 2)[1] = 109;  // past it
    actual.pixel(3, 3)[3] = 0;    // transparent where the reference is not
    const PictureComparison comparison = comparePictures(reference, actual, 8);
    ASSERT_TRUE(comparison.sameSize);
    EXPECT_EQ(comparison.differing, 2u);
    EXPECT_EQ(comparison.total, 100u);
    // Two pixels of 100 are a share of 0.02: exactly at the first limit, which passes, and above
    // the second.
    EXPECT_TRUE(comparison.passes({8, 0.02}));
    EXPECT_FALSE(comparison.passes({8, 0.01}));
    const std::uint8_t* marked = comparison.difference.pixel(2, 2);
    EXPECT_EQ((std::vector<int>{marked[0], marked[1], marked[2]}), (std::vector<int>{255, 0, 255}));
    // This pixel is off by exactly 8, so it is faded, not marked.
    const std::uint8_t* faded = comparison.difference.pixel(1, 1);
    EXPECT_EQ(faded[0], faded[2]);  // grey
}

TEST(PictureComparisonTest, AnotherSizeNeverPasses) {
    // No byte gap can exceed 255, so only the size can fail this one.
    const PictureComparison comparison = comparePictures(filled(10, 10, 0), filled(10, 11, 0), 255);
    EXPECT_FALSE(comparison.sameSize);
    EXPECT_FALSE(comparison.passes({255, 1.0}));
    EXPECT_FALSE(comparePictures(eng::Image(), eng::Image(), 0).passes({255, 1.0}));
}

}  // namespace
}  // namespace vexilla::golden
