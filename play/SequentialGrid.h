#pragma once

#include "engine/core/Types.h"

// Where the sequential view puts things: a grid of equal answer buttons between the header
// line and the question band, and the question band above the banner. Buttons are 2 points
// apart and from the edges; a slot keeps its place when the entries before it are found.
struct SequentialGrid {
    // `lineY` is the y of the header's line node, `bannerTop` the top of the banner area.
    static SequentialGrid compute(const eng::Size& visibleSize, int entryCount, float lineY,
                                  float bannerTop);

    // The centre of slot `slot` (entry order, row by row from the top left).
    [[nodiscard]] eng::Vec2 slotCenter(int slot) const;
    // The centre of the question band.
    [[nodiscard]] eng::Vec2 questionCenter() const;
    // The room the question node may fill.
    [[nodiscard]] eng::Size questionArea() const;

    // 2, or 3 for more than 8 entries.
    int columns = 2;
    // The columns used (no more than the entries) and the rows they need.
    int usedColumns = 1;
    int rows = 1;
    eng::Size buttonSize;
    float gridTop = 0;
    float gridBottom = 0;
    float questionTop = 0;
    float questionBottom = 0;
    eng::Size visibleSize;

    static constexpr float kGap = 2;
    // Bands never get thinner than this fraction of the height.
    static constexpr float kMinBand = 0.05f;
};
