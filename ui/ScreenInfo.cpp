/*
 * Picks the table row that best suits a frame size and lists the resource folders for a resource
 * class. The choice narrows the rows by height first and then compares height-to-width ratios, so
 * a row of the right shape but a far-off height loses to nearer ones. The tables are constants and
 * no state is kept between calls.
 */
#include "ui/ScreenInfo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The third number has to be height over width, such as 480 / 320 = 1.5, because selectScreenInfo
// compares it with the frame's ratio.
constexpr std::array<ScreenInfo, 22> kScreenInfos{{
    {320, 480, 1.5f, 0, 1.0f},
    {480, 800, 1.6666666f, 1, 1.6666666f},
    {480, 854, 1.7791667f, 1, 1.7791667f},
    {540, 854, 1.5814815f, 1, 1.8f},
    {640, 900, 1.40625f, 1, 2.0f},
    {540, 960, 1.7777778f, 1, 2.0f},
    {640, 960, 1.5f, 1, 2.0f},
    {600, 1024, 1.7066667f, 1, 2.0f},
    {768, 1024, 1.3333334f, 1, 2.0f},
    {720, 1280, 1.7777778f, 1, 2.0f},
    {768, 1280, 1.6666666f, 1, 2.0f},
    {800, 1280, 1.6f, 1, 2.0f},
    {1080, 1920, 1.7777778f, 2, 3.5f},
    {1200, 1920, 1.6f, 2, 3.5f},
    {1536, 2048, 1.3333334f, 2, 3.5f},
    {1440, 2560, 1.7777778f, 2, 4.0f},
    {1600, 2560, 1.6f, 2, 4.0f},
    {640, 1136, 1.775f, 1, 2.0f},
    {625, 1111.6666f, 1.7786666f, 1, 2.0f},
    {1242, 2208, 1.7777778f, 2, 3.8f},
    {1125, 2436, 2.1653333f, 2, 3.5f},
    {2048, 2732, 1.3339844f, 2, 4.0f},
}};

constexpr float kHeightWindow = 200;
constexpr std::size_t kFallbackCandidates = 3;
constexpr float kRatioMatch = 0.001f;

constexpr std::array<eng::Size, 17> kDeveloperFrames{{
    {320, 480},
    {480, 800},
    {480, 854},
    {540, 960},
    {600, 1024},
    {720, 1280},
    {768, 1280},
    {800, 1280},
    {1080, 1920},
    {1200, 1920},
    {1440, 2560},
    {1600, 2560},
    {768, 1024},
    {320, 500},
    {540, 960},
    {240, 320},
    {2000, 4000},
}};

}  // namespace

std::span<const ScreenInfo> screenInfoTable() { return kScreenInfos; }

ScreenInfo selectScreenInfo(eng::Size frameSize) {
    auto heightDistance = [&](const ScreenInfo& row) {
        return std::fabs(row.height - frameSize.height);
    };
    std::array<ScreenInfo, kScreenInfos.size()> sorted = kScreenInfos;
    // Stable, so that rows at the same distance keep the table's order and the choice is
    // the same on every platform.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ScreenInfo& a, const ScreenInfo& b) {
        return heightDistance(a) < heightDistance(b);
    });

    std::size_t candidates = 0;
    // The rows are sorted by distance, so the first one outside the window ends the count. A 750 x
    // 1334 frame keeps the three rows 1280 high and the one 1136 high, and its ratio of 1.7787
    // then selects 720 x 1280.
    while (candidates < sorted.size() && heightDistance(sorted[candidates]) <= kHeightWindow) {
        ++candidates;
    }
    // A 2000 x 4000 frame has no row within 200, so the three nearest compete, and 1440 x 2560
    // wins with the ratio closest to 2.
    if (candidates == 0) candidates = kFallbackCandidates;

    const float ratio = frameSize.height / frameSize.width;
    auto ratioDistance = [&](const ScreenInfo& row) { return std::fabs(row.ratio - ratio); };
    // Goes from the nearest height outwards, so the first row within the tolerance wins even if a
    // later one matches the ratio more closely.
    for (std::size_t i = 0; i < candidates; ++i) {
        if (ratioDistance(sorted[i]) < kRatioMatch) return sorted[i];
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates; ++i) {
        // The strict comparison leaves a tie with the row nearer in height.
        if (ratioDistance(sorted[i]) < ratioDistance(sorted[best])) best = i;
    }
    return sorted[best];
}

std::span<const eng::Size> developerTestFrameSizes() { return kDeveloperFrames; }

// Results follow the order of developerTestFrameSizes, so the same index pairs a frame with its
// row.
std::vector<ScreenInfo> testSelectScreen() {
    std::vector<ScreenInfo> chosen;
    for (const eng::Size& frame : kDeveloperFrames) chosen.push_back(selectScreenInfo(frame));
    return chosen;
}

// Lists the highest class first and then every lower one: class 1 gives "hd", "hd/data", "sd",
// "sd/data", "sound". A search in this order finds the "hd" copy of a file before the "sd" one.
std::vector<std::string> searchPathsForResourceClass(int resourceClass) {
    std::vector<std::string> paths;
    if (resourceClass >= 2) paths.insert(paths.end(), {"xd", "xd/data"});
    if (resourceClass >= 1) paths.insert(paths.end(), {"hd", "hd/data"});
    paths.insert(paths.end(), {"sd", "sd/data", "sound"});
    return paths;
}
