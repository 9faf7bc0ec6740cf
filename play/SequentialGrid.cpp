/*
 * Works out the whole layout once from the screen size, entry count, header line and banner; the
 * other methods only read the stored result. Y grows upwards, so rows are measured down from the
 * grid's top.
 */
#include "play/SequentialGrid.h"

#include <algorithm>

namespace {

constexpr int kColumns = 2;
constexpr int kWideColumns = 3;
constexpr int kWideFrom = 9;
constexpr float kQuestionTop = 0.25f;
constexpr float kGridMargin = 0.01f;
constexpr float kQuestionWidth = 0.98f;

}  // namespace

SequentialGrid SequentialGrid::compute(const eng::Size& visibleSize, int entryCount, float lineY,
                                       float bannerTop) {
    const float h = visibleSize.height;
    SequentialGrid grid;
    grid.visibleSize = visibleSize;
    grid.columns = entryCount >= kWideFrom ? kWideColumns : kColumns;
    grid.questionBottom = bannerTop;
    grid.questionTop = kQuestionTop * h;
    grid.gridTop = lineY - kGridMargin * h;
    grid.gridBottom = grid.questionTop + kGridMargin * h;
    grid.questionTop = std::max(grid.questionTop, grid.questionBottom + kMinBand * h);
    grid.gridTop = std::max(grid.gridTop, grid.gridBottom + kMinBand * h);

    // An empty question still gets a one-slot grid, so no size divides by zero.
    const int count = std::max(entryCount, 1);
    // A single entry gets one column and so the full width.
    grid.usedColumns = std::min(grid.columns, count);
    // Rounds up: 7 entries in 2 columns give 6 / 2 + 1 = 4 rows.
    grid.rows = (count - 1) / grid.usedColumns + 1;
    const float c = static_cast<float>(grid.usedColumns);
    const float rows = static_cast<float>(grid.rows);
    // Two columns have three gaps, counting both edges: at a width of 600 a button is (600 - 6) /
    // 2 = 297 wide.
    grid.buttonSize = {(visibleSize.width - kGap * (c + 1)) / c,
                       (grid.gridTop - grid.gridBottom - kGap * (rows + 1)) / rows};
    return grid;
}

eng::Vec2 SequentialGrid::slotCenter(int slot) const {
    const float row = static_cast<float>(slot / usedColumns);
    const float column = static_cast<float>(slot % usedColumns);
    // With those buttons, slot 3 is in row 1, column 1, and its centre is at x = 2 * 2 + 1.5 * 297
    // = 449.5.
    return {kGap * (column + 1) + (column + 0.5f) * buttonSize.width,
            gridTop - (kGap * (row + 1) + (row + 0.5f) * buttonSize.height)};
}

eng::Vec2 SequentialGrid::questionCenter() const {
    return {visibleSize.width / 2, (questionTop + questionBottom) / 2};
}

eng::Size SequentialGrid::questionArea() const {
    return {kQuestionWidth * visibleSize.width, questionTop - questionBottom};
}
