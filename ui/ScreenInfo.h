#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Types.h"

// One screen class: the design size that a family of devices is laid out in, the picture set
// drawn for it and how much larger than the base sizes its labels are.
struct ScreenInfo {
    float width;        // design width in points (portrait: width < height)
    float height;       // design height in points
    float ratio;        // height / width, kept as the row's constant
    int resourceClass;  // 0: pictures from "sd"; 1: "hd"; 2: "xd"
    float labelScale;   // factor applied to the base label sizes

    bool operator==(const ScreenInfo&) const = default;
};

// The 22 known screen classes in their fixed order.
std::span<const ScreenInfo> screenInfoTable();

// The screen class for a window of `frameSize` pixels (portrait): among the rows nearest in
// height (within 200 points, or the three nearest when none is that close) the first whose
// ratio matches to 0.001, else the nearest in ratio. Never fails.
ScreenInfo selectScreenInfo(eng::Size frameSize);

// The frame sizes a developer checks the selection with; `testSelectScreen` runs them.
std::span<const eng::Size> developerTestFrameSizes();
// The screen classes chosen for `developerTestFrameSizes()`, in the same order.
std::vector<ScreenInfo> testSelectScreen();

// The search paths of a picture set: its own folders first, then the smaller sets, then sounds.
std::vector<std::string> searchPathsForResourceClass(int resourceClass);
