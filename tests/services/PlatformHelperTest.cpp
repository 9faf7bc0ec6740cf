/*
 * Checks the static PlatformHelper functions, which hand work to a replaceable host bridge. With
 * no bridge installed they must answer with empty values; with the recording bridge, each
 * forwarded call leaves a name and its arguments as text, and the tests compare that record with
 * an expected list. Other cases cover the limit on event pairs, the mapping from app keys to store
 * ids, and operations that do not reach the bridge at all.
 */
#include <gtest/gtest.h>

#include "services/HostSettings.h"
#include "services/PlatformHelper.h"
#include "tests/services/support/RecordingHostBridge.h"

namespace {

using Call = RecordingHostBridge::Call;

TEST(PlatformHelperTest, WithoutABridgeEveryCallAnswersNothing) {
    // The bridge is shared by the whole process, so the earlier one is kept and put back at the
    // end. The checks in between are EXPECT, not ASSERT, so a failed check does not return early
    // and skip that step.
    auto previous = PlatformHelper::setHostBridge(nullptr);
    EXPECT_EQ(PlatformHelper::getBannerHeightInPixels(8.0f), 0.0f);
    EXPECT_FALSE(PlatformHelper::showInterstitial());
    EXPECT_FALSE(PlatformHelper::isVideoAdLoaded());
    EXPECT_FALSE(PlatformHelper::showVideoAd());
    EXPECT_EQ(PlatformHelper::claimVideoAdReward(), 0);
    EXPECT_EQ(PlatformHelper::getRemoteInt("continue_price"), 0);
    EXPECT_EQ(PlatformHelper::getRemoteString("modes"), "");
    EXPECT_FALSE(PlatformHelper::getRemoteBool("x"));
    EXPECT_EQ(PlatformHelper::getRemoteDouble("x"), 0.0);
    EXPECT_EQ(PlatformHelper::getCurrentLanguageCode(), "");
    // These calls return nothing to compare; the test is that they come back normally without a
    // bridge.
    PlatformHelper::cacheInterstitial();
    PlatformHelper::logEvent("share", {{"a", "b"}});
    PlatformHelper::composeMail("s", "t");
    PlatformHelper::rate();
    PlatformHelper::setHostBridge(previous);
}

TEST(PlatformHelperTest, ForwardsEveryHostOperationWithItsArguments) {
    // The answers are set before the calls, so each check below shows that the host's value comes
    // back through the helper unchanged.
    ScopedRecordingHostBridge host;
    host->bannerHeight = 150;
    host->interstitialShown = true;
    host->videoLoaded = true;
    host->videoShown = true;
    host->pendingRewards = 2;
    host->languageCode = "pt-BR";
    host->remoteInts["continue_price"] = 500;
    host->remoteStrings["modes"] = "Multiple,Easy";
    host->remoteBools["flag"] = true;
    host->remoteDoubles["rate"] = 0.25;

    EXPECT_EQ(PlatformHelper::getBannerHeightInPixels(8.0f), 150.0f);
    PlatformHelper::cacheInterstitial();
    EXPECT_TRUE(PlatformHelper::showInterstitial());
    PlatformHelper::cacheVideoAd();
    EXPECT_TRUE(PlatformHelper::isVideoAdLoaded());
    EXPECT_TRUE(PlatformHelper::showVideoAd());
    EXPECT_EQ(PlatformHelper::claimVideoAdReward(), 2);
    // The second claim still goes to the host, which is why the expected list holds
    // claimVideoAdReward twice: 2 pending rewards give 2, then 0.
    EXPECT_EQ(PlatformHelper::claimVideoAdReward(), 0);  // each reward is counted once
    PlatformHelper::enableAdsSound(false);
    PlatformHelper::backPressed();
    EXPECT_EQ(PlatformHelper::getRemoteInt("continue_price"), 500);
    EXPECT_EQ(PlatformHelper::getRemoteString("modes"), "Multiple,Easy");
    EXPECT_TRUE(PlatformHelper::getRemoteBool("flag"));
    EXPECT_EQ(PlatformHelper::getRemoteDouble("rate"), 0.25);
    EXPECT_EQ(PlatformHelper::getCurrentLanguageCode(), "pt-BR");
    PlatformHelper::setScreenForStats("MainMenu");
    PlatformHelper::appendScreenForStats("-Europe");
    PlatformHelper::openURL("https://de.example.org/wiki/", "Côte d'Ivoire");
    PlatformHelper::composeMail("Subject", "Text");
    PlatformHelper::showEmptyBanner();
    PlatformHelper::hideBanner();
    PlatformHelper::showBanner();

    // The whole record is compared, so a missing, extra or reordered call fails the test.
    // Arguments are stored as text: 8.0f becomes "8.000000" through std::to_string. Some host
    // names differ from the helper's, such as openLinkURL for openURL, and composeMail gains the
    // contact address as its first argument.
    const std::vector<Call> expected{
        {"getBannerHeightInPixels", {std::to_string(8.0f)}},
        {"cacheInterstitial", {}},
        {"showInterstitial", {}},
        {"cacheVideoAd", {}},
        {"isVideoAdLoaded", {}},
        {"showVideoAd", {}},
        {"claimVideoAdReward", {}},
        {"claimVideoAdReward", {}},
        {"enableAdsSound", {"false"}},
        {"backPressed", {}},
        {"getRemoteInt", {"continue_price"}},
        {"getRemoteString", {"modes"}},
        {"getRemoteBool", {"flag"}},
        {"getRemoteDouble", {"rate"}},
        {"getCurrentLanguageCode", {}},
        {"setScreenName", {"MainMenu"}},
        {"appendScreenName", {"-Europe"}},
        {"openLinkURL", {"https://de.example.org/wiki/", "Côte d'Ivoire"}},
        {"composeMail", {host_settings::kAuthorContactAddress, "Subject", "Text"}},
        {"showEmptyBanner", {}},
        {"hideBanner", {}},
        {"showBanner", {}},
    };
    EXPECT_EQ(host->calls, expected);
}

// Pairs handed to logEvent and pairs that should reach the host; the two differ once more than
// three are given.
struct EventCase {
    std::size_t pairsGiven;
    std::size_t pairsPassed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// EventCase. Without it, a failure would show the parameter as raw bytes.
void PrintTo(const EventCase& c, std::ostream* out) { *out << c.pairsGiven << " pairs"; }

class LogEventTest : public testing::TestWithParam<EventCase> {};

TEST_P(LogEventTest, PassesAtMostThreePairsInOrder) {
    ScopedRecordingHostBridge host;
    std::vector<EventPair> pairs;
    for (std::size_t i = 0; i < GetParam().pairsGiven; ++i) {
        // Numbered keys and values reveal any pair that is dropped from the wrong end or swapped.
        pairs.emplace_back("k" + std::to_string(i), "v" + std::to_string(i));
    }
    PlatformHelper::logEvent("event", pairs);

    // The host receives one flat list: the event name, then key and value in turn. With 4 pairs
    // given, 3 pass, so the list is event, k0, v0, k1, v1, k2, v2, which is 7 strings, and k3 is
    // dropped.
    std::vector<std::string> args{"event"};
    for (std::size_t i = 0; i < GetParam().pairsPassed; ++i) {
        args.insert(args.end(), {"k" + std::to_string(i), "v" + std::to_string(i)});
    }
    EXPECT_EQ(host->calls, (std::vector<Call>{{"logEvent", args}}));
}

// The values step across the limit: 3 pairs pass whole, while 4 and 7 are both cut to 3. Zero
// pairs must still send the event name.
INSTANTIATE_TEST_SUITE_P(PairCounts, LogEventTest,
                         testing::Values(EventCase{0, 0}, EventCase{1, 1}, EventCase{2, 2},
                                         EventCase{3, 3}, EventCase{4, 3}, EventCase{7, 3}));

TEST(PlatformHelperTest, StorePagesOpenOnlyForKnownIds) {
    ScopedRecordingHostBridge host;
    PlatformHelper::rate();
    PlatformHelper::showStore("unknown-app");
    PlatformHelper::showStore(host_settings::kAppKey);
    // Three calls leave two records, because the unknown key has no store id and is dropped before
    // the host. For the known key the host gets the store id, not the key.
    EXPECT_EQ(host->calls, (std::vector<Call>{{"rate", {host_settings::kAppStoreId}},
                                              {"showStore", {host_settings::kAppStoreId}}}));
    EXPECT_EQ(PlatformHelper::storeIdForKey("unknown-app"), "");
}

// These functions can be called with a bridge installed, yet leave no trace in its record. Those
// that return a number give 0, and removing the indicator 0 is accepted.
TEST(PlatformHelperTest, OperationsTheHostLacksAnswerZeroAndCallNothing) {
    ScopedRecordingHostBridge host;
    PlatformHelper::configureAudio();
    PlatformHelper::initFirebase();
    PlatformHelper::initAds(false);
    PlatformHelper::initGameCenter();
    PlatformHelper::reportScore(10, "board");
    PlatformHelper::showLeaderboard("board");
    EXPECT_EQ(PlatformHelper::getStatusBarHeightInPixels(), 0);
    EXPECT_EQ(PlatformHelper::getBottomSafeAreaHeightInPixels(), 0);
    EXPECT_EQ(PlatformHelper::createActivityIndicator(1, 2), 0);
    PlatformHelper::removeActivityIndicator(0);
    PlatformHelper::removeAllActivityIndicators();
    EXPECT_TRUE(host->calls.empty());
}

}  // namespace
