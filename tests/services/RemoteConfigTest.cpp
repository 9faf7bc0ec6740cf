/*
 * Checks the layer that turns raw remote values into settings the game can use. Numbers come from
 * the host bridge and are replaced by a built-in default when absent or out of range, the order
 * strings pass through untouched, and some settings are constants that do not ask the host. Each
 * test installs a recording bridge, fills in its remote values where needed, and then reads them
 * through RemoteConfig.
 */
#include <gtest/gtest.h>

#include <optional>

#include "services/RemoteConfig.h"
#include "tests/services/support/RecordingHostBridge.h"

namespace {

// One remote value and the result expected from a getter. The getter is held as a plain function
// pointer, so one test body serves all three settings.
struct RangeCase {
    const char* key;
    std::optional<int> remote;  // none: the key is absent
    int expected;
    int (*read)();
};

// The values sit on both sides of each limit, and both limits are inclusive. For continue_price,
// 50 and 1000 are kept while 49 and 1001 give the default 300. A value out of range is replaced,
// not clamped: 2000 gives 300, not 1000.
const RangeCase kRangeCases[] = {
    {"continue_price", 40, 300, &RemoteConfig::getContinuePrice},
    {"continue_price", 49, 300, &RemoteConfig::getContinuePrice},
    {"continue_price", 50, 50, &RemoteConfig::getContinuePrice},
    {"continue_price", 1000, 1000, &RemoteConfig::getContinuePrice},
    {"continue_price", 1001, 300, &RemoteConfig::getContinuePrice},
    {"continue_price", 2000, 300, &RemoteConfig::getContinuePrice},
    {"continue_price", -500, 300, &RemoteConfig::getContinuePrice},
    {"continue_price", std::nullopt, 300, &RemoteConfig::getContinuePrice},
    {"video_reward", 49, 290, &RemoteConfig::getRewardedVideoPrize},
    {"video_reward", 50, 50, &RemoteConfig::getRewardedVideoPrize},
    {"video_reward", 1000, 1000, &RemoteConfig::getRewardedVideoPrize},
    {"video_reward", 1001, 290, &RemoteConfig::getRewardedVideoPrize},
    {"video_reward", std::nullopt, 290, &RemoteConfig::getRewardedVideoPrize},
    {"global_interstitial_delay", 9, 30, &RemoteConfig::getGlobalInterstitialDelay},
    {"global_interstitial_delay", 10, 10, &RemoteConfig::getGlobalInterstitialDelay},
    {"global_interstitial_delay", 200, 200, &RemoteConfig::getGlobalInterstitialDelay},
    {"global_interstitial_delay", 201, 30, &RemoteConfig::getGlobalInterstitialDelay},
    {"global_interstitial_delay", std::nullopt, 30, &RemoteConfig::getGlobalInterstitialDelay},
};

// Prints an absent key as "absent", which the failure message of the test itself would show as 0.
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.key << " ";
    if (c.remote)
        *out << *c.remote;
    else
        *out << "absent";
}

class RemoteRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RemoteRangeTest, KeepsTheValueInItsRangeOrGivesTheDefault) {
    const RangeCase& c = GetParam();
    ScopedRecordingHostBridge host;
    // An absent key is left out of the map altogether, so it stays distinct from a remote value of
    // 0.
    if (c.remote) host->remoteInts[c.key] = *c.remote;
    EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.remote.value_or(0);
    // The getter must ask the host exactly once and with the right key; a default returned without
    // asking would otherwise go unnoticed.
    EXPECT_EQ(host->callsOf("getRemoteInt"),
              (std::vector<RecordingHostBridge::Call>{{"getRemoteInt", {c.key}}}));
}

INSTANTIATE_TEST_SUITE_P(Values, RemoteRangeTest, testing::ValuesIn(kRangeCases));

TEST(RemoteConfigTest, FixedValues) {
    ScopedRecordingHostBridge host;
    EXPECT_TRUE(RemoteConfig::isGlobalInterstitialEnabled());
    EXPECT_TRUE(RemoteConfig::isHybridInterstitialEnabled());
    EXPECT_EQ(RemoteConfig::getGlobalInterstitialMinimumInitValue(), 10);
    EXPECT_EQ(RemoteConfig::getGlobalInterstitialDelayVariance(), 2);
    // An empty record proves that these four values are built in and that remote settings cannot
    // change them.
    EXPECT_TRUE(host->calls.empty());
}

TEST(RemoteConfigTest, OrdersComeAsTheyAre) {
    ScopedRecordingHostBridge host;
    EXPECT_EQ(RemoteConfig::getModesOrder(), "");
    // The spaces and the empty item must survive, so splitting and trimming are left to whoever
    // uses the string. Without a remote value the answer is empty, as checked above.
    host->remoteStrings["modes"] = " Time,Multiple ,,Easy";
    host->remoteStrings["promo"] = "a,b";
    EXPECT_EQ(RemoteConfig::getModesOrder(), " Time,Multiple ,,Easy");
    EXPECT_EQ(RemoteConfig::getPromoOrder(), "a,b");
}

}  // namespace
