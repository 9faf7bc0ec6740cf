#include <gtest/gtest.h>

#include "play/SequentialGrid.h"

namespace {

const eng::Size kScreen{320, 480};
constexpr float kLineY = 420;
constexpr float kBannerTop = 50;

TEST(SequentialGridTest, ColumnsAndRowsFollowTheNumberOfEntries) {
    struct Case {
        int entries;
        int columns;
        int rows;
    };
    for (const Case& c : {Case{6, 2, 3}, Case{8, 2, 4}, Case{9, 3, 3}, Case{20, 3, 7},
                          Case{1, 1, 1}, Case{0, 1, 1}}) {
        const SequentialGrid grid = SequentialGrid::compute(kScreen, c.entries, kLineY, kBannerTop);
        EXPECT_EQ(grid.usedColumns, c.columns) << c.entries << " entries";
        EXPECT_EQ(grid.rows, c.rows) << c.entries << " entries";
        EXPECT_GT(grid.buttonSize.width, 0) << c.entries << " entries";
        EXPECT_GT(grid.buttonSize.height, 0) << c.entries << " entries";
    }
}

TEST(SequentialGridTest, ButtonsFillTheBandTwoPointsApart) {
    const SequentialGrid grid = SequentialGrid::compute(kScreen, 6, kLineY, kBannerTop);
    EXPECT_FLOAT_EQ(grid.gridTop, kLineY - 4.8f);          // 0.01 of the height under the line
    EXPECT_FLOAT_EQ(grid.gridBottom, 0.25f * 480 + 4.8f);  // 0.01 above the question band
    EXPECT_FLOAT_EQ(grid.questionTop, 120);
    EXPECT_FLOAT_EQ(grid.questionBottom, kBannerTop);
    EXPECT_FLOAT_EQ(grid.buttonSize.width, 157);

    const eng::Size b = grid.buttonSize;
    const eng::Vec2 first = grid.slotCenter(0);
    const eng::Vec2 right = grid.slotCenter(1);
    const eng::Vec2 below = grid.slotCenter(2);
    const eng::Vec2 last = grid.slotCenter(5);
    EXPECT_FLOAT_EQ(first.x - b.width / 2, 2);                    // left edge
    EXPECT_FLOAT_EQ(kScreen.width - (right.x + b.width / 2), 2);  // right edge
    EXPECT_FLOAT_EQ(right.x - first.x, b.width + 2);              // gap between columns
    EXPECT_FLOAT_EQ(first.y - below.y, b.height + 2);             // gap between rows
    EXPECT_FLOAT_EQ(grid.gridTop - (first.y + b.height / 2), 2);  // under the top
    EXPECT_FLOAT_EQ(last.y - b.height / 2 - grid.gridBottom, 2);  // above the bottom
    EXPECT_EQ(grid.questionCenter(), eng::Vec2(160, 85));
    EXPECT_EQ(grid.questionArea(), eng::Size(0.98f * 320, 70));
}

TEST(SequentialGridTest, CrowdedBandsKeepAMinimumHeight) {
    // A line low on the screen and a tall banner: each band keeps 0.05 of the height.
    const SequentialGrid grid = SequentialGrid::compute(kScreen, 6, 100, 110);
    EXPECT_FLOAT_EQ(grid.questionTop, 110 + 24);
    EXPECT_FLOAT_EQ(grid.gridBottom, 120 + 4.8f);  // measured before the question band moved
    EXPECT_FLOAT_EQ(grid.gridTop, grid.gridBottom + 24);
    EXPECT_GT(grid.buttonSize.height, 0);
}

}  // namespace
