#pragma once
// The name a test run at one screen size gets in the test list: 320x480; and runs at a screen
// size and a text size (320x480_largest), with the table of them the layout tests run through.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "ui/TextSize.h"

inline std::string screenSizeName(const ::testing::TestParamInfo<eng::Size>& size) {
    return std::to_string(static_cast<int>(size.param.width)) + "x" +
           std::to_string(static_cast<int>(size.param.height));
}

// A layout test's run: the frame and the player's text size.
struct ScreenRun {
    eng::Size size;
    TextSize textSize = TextSize::Normal;
};

inline void PrintTo(const ScreenRun& run, std::ostream* out) {
    *out << run.size.width << "x" << run.size.height << " " << text_size::name(run.textSize);
}

// "320x480" at the normal text size, "320x480_largest" at another.
inline std::string screenRunName(const ::testing::TestParamInfo<ScreenRun>& run) {
    std::string name = std::to_string(static_cast<int>(run.param.size.width)) + "x" +
                       std::to_string(static_cast<int>(run.param.size.height));
    if (run.param.textSize != TextSize::Normal)
        name += std::string("_") + text_size::name(run.param.textSize);
    return name;
}

// The smallest screen class, where a larger text has the least room.
inline constexpr eng::Size kSmallestScreen{320, 480};

// Every size at the normal text size, then the smallest screen at every other text size (and at
// the normal one too when `sizes` lacks it).
inline std::vector<ScreenRun> withEveryTextSizeAtTheSmallest(
    std::initializer_list<eng::Size> sizes) {
    std::vector<ScreenRun> runs;
    bool smallest = false;
    for (const eng::Size& size : sizes) {
        runs.push_back({size, TextSize::Normal});
        smallest = smallest || size == kSmallestScreen;
    }
    for (TextSize step : text_size::kSteps)
        if (step != TextSize::Normal || !smallest) runs.push_back({kSmallestScreen, step});
    return runs;
}
