/*
 * Computes table positions and sizes from plain numbers, keeping no state. Column widths are
 * shares of the total by weight, and a cell's two axes follow one margin rule. rowY and
 * visibleRows need the same item count, row height and padding to agree on where a row lies.
 */
#include "ui/TableGeometry.h"

#include <algorithm>
#include <cmath>

namespace table_geometry {

std::vector<ColumnSpan> columnSpans(std::vector<float> weights, int columnCount, float totalWidth) {
    if (columnCount <= 0) return {};
    weights.resize(static_cast<std::size_t>(columnCount), 1.0f);
    float sum = 0;
    for (float& weight : weights) {
        if (!(weight >= kMinWeight)) weight = kMinWeight;  // NaN too
        sum += weight;
    }
    std::vector<ColumnSpan> spans;
    spans.reserve(weights.size());
    float x = 0;
    for (float weight : weights) {
        // Weights 1 and 3 over a width of 200 give widths 50 and 150 at x 0 and 50.
        float width = weight * totalWidth / sum;
        spans.push_back({x, width});
        x += width;
    }
    return spans;
}

namespace {

// One axis of fitCell: the content length and the leading margin.
std::pair<float, float> fitAxis(float available, float leading, float trailing) {
    // Margins of 30 and 50 on a length of 100 leave 20, less than the 60 guaranteed, so the
    // content gets 60 and the margins share 40 in proportion: the leading one becomes 30 × 40 / 80
    // = 15.
    if (available - (leading + trailing) < kMinContentShare * available) {
        float margins = leading + trailing;
        float scaledLeading =
            margins > 0 ? leading * ((1 - kMinContentShare) * available) / margins : 0;
        return {kMinContentShare * available, scaledLeading};
    }
    return {available - (leading + trailing), leading};
}

}  // namespace

CellFit fitCell(const eng::Size& available, const Margins& margins) {
    auto [width, left] = fitAxis(available.width, margins.left, margins.right);
    auto [height, bottom] = fitAxis(available.height, margins.bottom, margins.top);
    return {{width, height}, left, bottom};
}

float topPad(int itemCount, float rowHeight, float listContentHeight) {
    float rowsHeight = static_cast<float>(itemCount) * rowHeight;
    return rowsHeight < listContentHeight ? listContentHeight - rowsHeight : 0;
}

float rowY(int row, int itemCount, float rowHeight, float topPad) {
    return topPad + static_cast<float>(itemCount - row - 1) * rowHeight;
}

int rowWidgetCount(float listHeight, float rowHeight, int itemCount) {
    if (itemCount <= 0 || !(rowHeight > 0)) return 0;
    // Clamping to the item count before the cast keeps a tiny row height from overflowing the int.
    // A list of 300 with rows of 40 gives 7 + 4 = 11 widgets, if there are that many rows.
    float screenful = std::clamp(listHeight / rowHeight, 0.0f, static_cast<float>(itemCount));
    return std::min(static_cast<int>(screenful) + 4, itemCount);
}

namespace {

// int() of the specified formula, saturated so that huge scroll offsets cannot overflow.
long long truncated(float value) {
    // Only NaN differs from itself.
    if (!(value == value)) return 0;
    return static_cast<long long>(std::clamp(value, -4.0e9f, 4.0e9f));
}

}  // namespace

RowRange visibleRows(int itemCount, float rowHeight, float topPad, float listHeight,
                     float contentY) {
    if (itemCount <= 0 || rowHeight <= 0.001f) return {};
    long long count = itemCount;
    // Rows count down from the top while y grows upwards. For 20 rows of 40, a list of 200,
    // contentY -100 and no padding, first is 19 - 7 - 1 = 11 and last is 20 - 2 = 18.
    long long first = count - 1 - truncated((listHeight - contentY - topPad) / rowHeight) - 1;
    long long last = count - truncated((-contentY - topPad) / rowHeight);
    return {static_cast<int>(std::clamp(first, 0LL, count - 1)),
            static_cast<int>(std::clamp(last, 0LL, count - 1))};
}

}  // namespace table_geometry
