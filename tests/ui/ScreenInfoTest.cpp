/*
 * Checks which row of the screen table a device's frame size selects, and with it the resource
 * class and label scale. Parameterised cases cover exact matches, near misses and frames far from
 * any row; plain tests check the table's own figures and the developer routine. The last test
 * follows the resource class to the folders searched for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ScreenInfo.h"

namespace {

struct ScreenCase {
    eng::Size frame;
    eng::Size chosen;
    int resourceClass;
    float labelScale;
};

// Frames of real devices and odd sizes with the rows they must get.
const ScreenCase kScreenCases[] = {
    {{320, 480}, {320, 480}, 0, 1.0f},
    {{480, 800}, {480, 800}, 1, 1.6666666f},
    {{480, 854}, {480, 854}, 1, 1.7791667f},
    {{540, 960}, {540, 960}, 1, 2.0f},
    {{600, 1024}, {600, 1024}, 1, 2.0f},
    {{720, 1280}, {720, 1280}, 1, 2.0f},
    {{750, 1334}, {720, 1280}, 1, 2.0f},
    {{768, 1024}, {768, 1024}, 1, 2.0f},
    {{768, 1280}, {768, 1280}, 1, 2.0f},
    {{800, 1280}, {800, 1280}, 1, 2.0f},
    {{1080, 1920}, {1080, 1920}, 2, 3.5f},
    {{1080, 2160}, {1242, 2208}, 2, 3.8f},
    {{1080, 2340}, {1125, 2436}, 2, 3.5f},
    {{1200, 1920}, {1200, 1920}, 2, 3.5f},
    {{1440, 2560}, {1440, 2560}, 2, 4.0f},
    {{1600, 2560}, {1600, 2560}, 2, 4.0f},
    {{320, 500}, {320, 480}, 0, 1.0f},
    {{240, 320}, {320, 480}, 0, 1.0f},
    // No row within 200 of its height: the three nearest in height compete on ratio.
    {{2000, 4000}, {1440, 2560}, 2, 4.0f},
    // Rows 2048 x 2732 and 540 x 854 keep their stored ratios.
    {{2048, 2732}, {2048, 2732}, 2, 4.0f},
    {{540, 854}, {540, 854}, 1, 1.8f},
    // Equal heights: the ratio decides between the three 1280 rows and the two 2560 rows.
    {{800, 1300}, {800, 1280}, 1, 2.0f},
    {{1500, 2500}, {1600, 2560}, 2, 4.0f},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in ScreenCase's namespace;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.frame.width << "x" << c.frame.height;
}

class SelectScreenInfoTest : public testing::TestWithParam<ScreenCase> {};

// Height narrows the choice and the ratio settles ties. For 800 × 1300 the nearest rows are 1280
// high; its ratio 1.625 is closer to 1.6 (800 wide) than to 1.667 (768) or 1.778 (720).
TEST_P(SelectScreenInfoTest, ChoosesTheExpectedRow) {
    const ScreenCase& c = GetParam();
    const ScreenInfo info = selectScreenInfo(c.frame);
    EXPECT_EQ(info.width, c.chosen.width);
    EXPECT_EQ(info.height, c.chosen.height);
    EXPECT_EQ(info.resourceClass, c.resourceClass);
    EXPECT_FLOAT_EQ(info.labelScale, c.labelScale);
}

INSTANTIATE_TEST_SUITE_P(Frames, SelectScreenInfoTest, testing::ValuesIn(kScreenCases));

TEST(ScreenInfoTableTest, HoldsTheTwentyTwoRowsWithConsistentRatios) {
    const auto table = screenInfoTable();
    ASSERT_EQ(table.size(), 22u);
    EXPECT_EQ(table.front(), (ScreenInfo{320, 480, 1.5f, 0, 1.0f}));
    EXPECT_EQ(table.back(), (ScreenInfo{2048, 2732, 1.3339844f, 2, 4.0f}));
    for (const ScreenInfo& row : table) {
        // Rows are portrait, so the ratio is height over width and above 1, as in 480 / 320 = 1.5.
        EXPECT_LT(row.width, row.height);
        // The stored constants are the quotient to within the table's rounding.
        EXPECT_NEAR(row.ratio, row.height / row.width, 0.0015f) << row.width << "x" << row.height;
        EXPECT_GE(row.resourceClass, 0);
        EXPECT_LE(row.resourceClass, 2);
    }
}

TEST(ScreenInfoTableTest, DeveloperRoutineMatchesTheSelection) {
    const auto frames = developerTestFrameSizes();
    const std::vector<ScreenInfo> chosen = testSelectScreen();
    ASSERT_EQ(frames.size(), 17u);
    // Guards the loop, which indexes both lists in step: the routine returns one row per frame, in
    // the frames' order.
    ASSERT_EQ(chosen.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(chosen[i], selectScreenInfo(frames[i]));
    }
    EXPECT_EQ(chosen.back().height, 2560);
}

// Each class puts its own two folders in front of the next smaller class's list, and "sound" stays
// last. Comparing vectors checks the order as well as the contents.
TEST(ScreenInfoTableTest, SearchPathsGoFromTheChosenSetToTheSmallerOnes) {
    using Paths = std::vector<std::string>;
    EXPECT_EQ(searchPathsForResourceClass(0), (Paths{"sd", "sd/data", "sound"}));
    EXPECT_EQ(searchPathsForResourceClass(1), (Paths{"hd", "hd/data", "sd", "sd/data", "sound"}));
    EXPECT_EQ(searchPathsForResourceClass(2),
              (Paths{"xd", "xd/data", "hd", "hd/data", "sd", "sd/data", "sound"}));
}

}  // namespace
