/*
 * Checks the table's layout arithmetic on plain numbers, with no stage or nodes: column widths
 * from weights, the box left for a cell's content, and the placing of rows in a scrolling list.
 * Row 0 has the highest y, and a scroll offset of 0 shows the last rows. The row tests tie
 * visibleRows to rowWidgetCount: a row uses the widget at its index modulo the count, so a visible
 * range must not be longer than that count.
 */
#include <gtest/gtest.h>

#include "ui/TableGeometry.h"

namespace tg = table_geometry;

namespace {

// A width is the column's share of the summed weights: 2, 1, 1 over 400 gives 200, 100, 100.
// Weights of 0 or less are raised to 0.01 first, so -3 beside 0.01 splits evenly.
TEST(TableGeometryTest, ColumnWidthsFollowTheWeights) {
    struct Case {
        const char* what;
        std::vector<float> weights;
        int columns;
        std::vector<float> widths;
    } cases[] = {
        {"(2, 1) padded with 1", {2, 1}, 3, {200, 100, 100}},
        {"no weights", {}, 2, {200, 200}},
        {"extra weights ignored", {1, 1, 5}, 2, {200, 200}},
        {"zero weight counts 0.01", {0, 1}, 2, {400 * 0.01f / 1.01f, 400 / 1.01f}},
        {"negative weight counts 0.01", {-3, 0.01f}, 2, {200, 200}},
    };
    for (const Case& c : cases) {
        std::vector<tg::ColumnSpan> spans = tg::columnSpans(c.weights, c.columns, 400);
        ASSERT_EQ(spans.size(), c.widths.size()) << c.what;
        float x = 0;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_NEAR(spans[i].width, c.widths[i], 1e-3) << c.what << " column " << i;
            EXPECT_NEAR(spans[i].x, x, 1e-3) << c.what << " column " << i;
            x += c.widths[i];
        }
    }
    EXPECT_TRUE(tg::columnSpans({1}, 0, 400).empty());
}

// When the margins leave less than 60% of a side, both margins on that axis shrink by one factor.
// In the lopsided case 60 + 20 must fit into 40, so the left margin becomes 30; vertically 30 + 10
// must fit into 16, so the bottom becomes 4.
TEST(TableGeometryTest, ContentKeepsSixtyPercentOfTheCell) {
    struct Case {
        const char* what;
        eng::Size cell;
        tg::Margins margins;  // left, top, right, bottom
        eng::Size content;
        float left, bottom;
    } cases[] = {
        {"margins fit", {100, 40}, {10, 5, 10, 5}, {80, 30}, 10, 5},
        {"left 30 right 30", {100, 40}, {30, 0, 30, 0}, {60, 40}, 20, 0},
        {"lopsided", {100, 40}, {60, 0, 20, 0}, {60, 40}, 30, 0},
        {"vertical too", {100, 40}, {0, 30, 0, 10}, {100, 24}, 0, 4},
        {"exactly sixty percent", {100, 40}, {20, 0, 20, 0}, {60, 40}, 20, 0},
        {"no margins", {100, 40}, {}, {100, 40}, 0, 0},
    };
    for (const Case& c : cases) {
        tg::CellFit fit = tg::fitCell(c.cell, c.margins);
        EXPECT_FLOAT_EQ(fit.content.width, c.content.width) << c.what;
        EXPECT_FLOAT_EQ(fit.content.height, c.content.height) << c.what;
        EXPECT_FLOAT_EQ(fit.left, c.left) << c.what;
        EXPECT_FLOAT_EQ(fit.bottom, c.bottom) << c.what;
    }
}

// Three rows take 120 of 400, so 280 of padding lies below them and lifts row 0 to 360. Rows that
// overflow the list get a padding of 0, not a negative one.
TEST(TableGeometryTest, FewRowsStartAtTheTop) {
    float pad = tg::topPad(3, 40, 400);
    EXPECT_FLOAT_EQ(pad, 280);
    EXPECT_FLOAT_EQ(tg::rowY(0, 3, 40, pad), 360);
    EXPECT_FLOAT_EQ(tg::rowY(1, 3, 40, pad), 320);
    EXPECT_FLOAT_EQ(tg::rowY(2, 3, 40, pad), 280);
    EXPECT_EQ(tg::rowWidgetCount(400, 40, 3), 3);
    EXPECT_FLOAT_EQ(tg::topPad(1000, 40, 400), 0);
}

TEST(TableGeometryTest, ScreenfulPlusFourWidgetsCoverTheVisibleRows) {
    const int rows = 1000;
    const float rowHeight = 40, listHeight = 400, contentHeight = rows * rowHeight;
    int widgets = tg::rowWidgetCount(listHeight, rowHeight, rows);
    EXPECT_EQ(widgets, 14);
    EXPECT_EQ(25 % widgets, 11);  // row 25 lands on widget 11

    // At the top, rows 0..10 are visible or next to it; at the bottom the last ones.
    tg::RowRange top = tg::visibleRows(rows, rowHeight, 0, listHeight, listHeight - contentHeight);
    EXPECT_EQ(top.first, 0);
    EXPECT_EQ(top.last, 10);
    tg::RowRange bottom = tg::visibleRows(rows, rowHeight, 0, listHeight, 0);
    EXPECT_EQ(bottom.first, 988);
    EXPECT_EQ(bottom.last, 999);

    // Anywhere in between, the range covers every row that overlaps the window and never needs
    // more widgets than exist (so no two rows in it share a widget).
    for (float y = listHeight - contentHeight; y <= 0; y += 13.7f) {
        // The step of 13.7 is no multiple of the row height, so the window cuts rows at many
        // different points.
        tg::RowRange range = tg::visibleRows(rows, rowHeight, 0, listHeight, y);
        EXPECT_LE(range.last - range.first + 1, widgets) << y;
        for (int r = 0; r < rows; ++r) {
            float bottomEdge = tg::rowY(r, rows, rowHeight, 0) + y,
                  topEdge = bottomEdge + rowHeight;
            // A row that only touches an edge does not count as overlapping.
            bool overlaps = topEdge > 0 && bottomEdge < listHeight;
            if (overlaps) {
                EXPECT_TRUE(r >= range.first && r <= range.last) << "row " << r << " at " << y;
            }
        }
    }
    // A last of -1 marks the empty range, for no rows as well as for rows without height.
    EXPECT_EQ(tg::visibleRows(0, 40, 0, 400, 0).last, -1);
    EXPECT_EQ(tg::visibleRows(5, 0, 0, 400, 0).last, -1);
}

}  // namespace
