#pragma once

#include <vector>

#include "engine/core/Types.h"

// The arithmetic of the table widget, kept apart from its nodes: column widths from weights,
// fitting content into a cell with margins, and which rows a scrolled list shows.
namespace table_geometry {

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Margins&) const = default;
};

struct ColumnSpan {
    float x = 0;
    float width = 0;
};

// Weights below this count as this, so a zero weight still gets a sliver.
inline constexpr float kMinWeight = 0.01f;
// Content never gets less than this share of a cell, whatever the margins.
inline constexpr float kMinContentShare = 0.6f;

// Widths proportional to the weights (missing weights are 1, extra ones ignored), left to right.
std::vector<ColumnSpan> columnSpans(std::vector<float> weights, int columnCount, float totalWidth);

// Where content goes in a cell of `available` size: its box and the offsets of that box from
// the cell's left and bottom edges.
struct CellFit {
    eng::Size content;
    float left = 0;
    float bottom = 0;
};
CellFit fitCell(const eng::Size& available, const Margins& margins);

// The free space above the rows when they do not fill the list (0 when they do).
float topPad(int itemCount, float rowHeight, float listContentHeight);
// The y of a row's bottom edge in the list's content: row 0 is the topmost.
float rowY(int row, int itemCount, float rowHeight, float topPad);
// How many row widgets a list of that height needs: a screenful plus four, at most one per row.
int rowWidgetCount(float listHeight, float rowHeight, int itemCount);

struct RowRange {
    int first = 0;
    int last = -1;  // inclusive; last < first when there are no rows
};
// The rows at least partly visible (with one row of slack each side) when the list's content
// sits at vertical position `contentY` (≤ 0 once scrolled down from the bottom of the rows).
RowRange visibleRows(int itemCount, float rowHeight, float topPad, float listHeight,
                     float contentY);

}  // namespace table_geometry
