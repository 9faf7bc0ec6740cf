/*
 * Checks the contrast helpers against known ratios, then checks that the text colour chosen for a
 * fill is the expected one and reaches the engine's own limit for text.
 */
#include <gtest/gtest.h>

#include "engine/core/Contrast.h"

namespace {

using eng::Color3B;
namespace contrast = eng::contrast;

TEST(ContrastTest, RatiosFollowTheGuidelinesFormula) {
    // The largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21, with luminance 1 for white and 0
    // for black.
    EXPECT_NEAR(contrast::ratio(Color3B::BLACK, Color3B::WHITE), 21, 1e-9);
    EXPECT_NEAR(contrast::ratio(Color3B::WHITE, Color3B::BLACK), 21, 1e-9);  // either order
    EXPECT_NEAR(contrast::ratio({200, 0, 0}, {200, 0, 0}), 1, 1e-9);
    // Black text on the wrong answer's red, as it was.
    EXPECT_NEAR(contrast::ratio(Color3B::BLACK, {200, 0, 0}), 3.46, 0.01);
    EXPECT_LT(contrast::ratio({255, 0, 0}, {200, 0, 0}), 2);  // and the race's red penalty on it
    EXPECT_NEAR(contrast::luminance({128, 128, 128}), 0.2158, 1e-4);
}

TEST(ContrastTest, ReadableTextIsWhiteOnDarkAndBlackOnLightFills) {
    struct Case {
        Color3B fill;
        Color3B text;
    };
    for (const Case& c : {Case{{200, 0, 0}, Color3B::WHITE}, Case{{0, 200, 0}, Color3B::BLACK},
                          Case{{180, 180, 180}, Color3B::BLACK}, Case{{20, 20, 20}, Color3B::WHITE},
                          Case{{0, 0, 200}, Color3B::WHITE}}) {
        const Color3B text = contrast::readableOn(c.fill);
        EXPECT_EQ(text, c.text);
        // Black on the first fill has only about 3.46, while white has about 6.08.
        EXPECT_GE(contrast::ratio(text, c.fill), contrast::kText);
    }
}

}  // namespace
