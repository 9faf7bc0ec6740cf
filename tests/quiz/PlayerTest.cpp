/*
 * Tests the player record as a whole: hints, the two counters, the quiz modes it creates on
 * request, and the progress kept for them. Hints and modes come from the saved file data2.dat, the
 * counters from the key-value store, and some start values and rewards from remote settings on the
 * bridge. The usual pattern is to prepare these sources, call restart() if a player may already
 * exist, and then read through Player::player(). Saving is checked by reading the file and the
 * store back, or by another restart.
 */
#include <gtest/gtest.h>

#include "quiz/Player.h"
#include "quiz/QuizData.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

class PlayerTest : public QuizTestEnvironment {
  protected:
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        // Only Asia has a database by default. Tests that need modes of another continent register
        // its data themselves.
        registerDatabase("AsiaData", makeRecords(30));
    }
    // A saved file whose "player-data" is `playerData`.
    void savePlayerData(const eng::Variant& playerData) {
        writeSavedFile("data2.dat", {{"version", 2}, {"player-data", playerData}});
    }
    static eng::KeyValueStore& store() { return eng::KeyValueStore::instance(); }
};

TEST_F(PlayerTest, FirstStartGivesThirtyBulbsAndFreshCounters) {
    // Set before the first call of Player::player(), because the new player takes its interstitial
    // counter from this delay, give or take 2: 50 allows 48 to 52.
    bridge->remoteInts["global_interstitial_delay"] = 50;
    Player* player = Player::player();
    EXPECT_EQ(player->getHints()->getValue(), 30);
    EXPECT_EQ(player->getHints()->getMaxValue(), 99999997);
    EXPECT_EQ(player->getGlobalCounter(), 10);
    EXPECT_GE(player->getInterstitialCounter(), 48);
    EXPECT_LE(player->getInterstitialCounter(), 52);
}

TEST_F(PlayerTest, HintsFromTheSavedPlayerData) {
    struct Case {
        eng::Variant playerData;
        int hints;
    };
    // Numbers written as text are converted, while a container, or player data that is not a map,
    // gives 0. Numbers are held between 0 and 99999997, so 2000000000 ends at the upper limit and
    // -4 at 0.
    const Case cases[] = {
        {eng::VariantMap{{"hints", 120}}, 120},
        {eng::VariantMap{}, 0},  // a record without hints is not a first start
        {eng::VariantMap{{"hints", "75"}}, 75},
        {eng::VariantMap{{"hints", eng::VariantVector{5}}}, 0},
        {eng::VariantMap{{"hints", 2000000000}}, 99999997},
        {eng::VariantMap{{"hints", -4}}, 0},
        {eng::Variant("player"), 0},
        {eng::VariantVector{1, 2}, 0},
    };
    for (const Case& c : cases) {
        savePlayerData(c.playerData);
        // Without the restart the player of the previous case would still be in use and the file
        // just written would not be read.
        restart();
        EXPECT_EQ(Player::player()->getHints()->getValue(), c.hints);
    }
}

TEST_F(PlayerTest, CountersFromTheSettingsStoreAreClampedOrReset) {
    struct Case {
        int global, interstitial;
        // The interstitial counter gets a range because a reset picks a random value. Where the
        // stored value is kept or raised, lo equals hi and the check is exact.
        int expectedGlobal, lo, hi;
    };
    // The two counters treat bad values differently. The global one is clamped to 0 to 100, so 500
    // becomes 100 and -5 becomes 0. The interstitial one is drawn anew when it lies outside 0 to
    // 1000, so 2000 and -3 land in 28 to 32, while 1000 itself is still accepted and 5 is lifted
    // to 10.
    const Case cases[] = {
        {500, 2000, 100, 28, 32},  // out of range: reset from the remote delay (30 ± 2)
        {-5, -3, 0, 28, 32},      {40, 5, 40, 10, 10},  // raised to the minimum start value
        {7, 600, 7, 600, 600},    {7, 1000, 7, 1000, 1000},
    };
    for (const Case& c : cases) {
        store().setIntegerForKey("global-counter", c.global);
        store().setIntegerForKey("interstitial-counter", c.interstitial);
        restart();
        Player* player = Player::player();
        EXPECT_EQ(player->getGlobalCounter(), c.expectedGlobal);
        EXPECT_GE(player->getInterstitialCounter(), c.lo) << c.interstitial;
        EXPECT_LE(player->getInterstitialCounter(), c.hi) << c.interstitial;
    }
    // The setter clamps instead of drawing a new value, and it does not apply the minimum of 10
    // used at start: -1 gives 0.
    Player::player()->setInterstitialCounter(5000);
    EXPECT_EQ(Player::player()->getInterstitialCounter(), 1000);
    Player::player()->setInterstitialCounter(-1);
    EXPECT_EQ(Player::player()->getInterstitialCounter(), 0);
}

TEST_F(PlayerTest, ResetOfTheInterstitialCounterNeverGoesBelowTheMinimum) {
    bridge->remoteInts["global_interstitial_delay"] = 10;
    Player* player = Player::player();
    // A delay of 10 give or take 2 could reach 8, but the lower end is held at 10. The value is
    // random, hence the many rounds.
    for (int round = 0; round < 50; ++round) {
        player->resetInterstitialCounter();
        EXPECT_GE(player->getInterstitialCounter(), 10);
        EXPECT_LE(player->getInterstitialCounter(), 12);
    }
}

TEST_F(PlayerTest, SaveCreditsRewardVideosAndStoresTheCounters) {
    bridge->remoteInts["video_reward"] = 50;
    Player* player = Player::player();
    bridge->pendingRewards = 2;
    player->setGlobalCounter(4);
    player->setInterstitialCounter(17);
    // Saving also collects the pending rewards: 30 hints at the first start plus 2 videos at 50
    // each make 130. The second save finds nothing pending and adds nothing.
    ASSERT_TRUE(player->savePlayerData());
    EXPECT_EQ(player->getHints()->getValue(), 130);
    ASSERT_TRUE(player->savePlayerData());
    EXPECT_EQ(player->getHints()->getValue(), 130) << "each reward counts once";
    // The default of -1 would show up here if the key had never been written.
    EXPECT_EQ(store().getIntegerForKey("global-counter", -1), 4);
    EXPECT_EQ(store().getIntegerForKey("interstitial-counter", -1), 17);
    const eng::VariantMap saved = readSavedFile("data2.dat");
    EXPECT_EQ(eng::valueForKey(saved, "version").asInt(), 2);
    EXPECT_EQ(
        eng::valueForKey(eng::valueForKey(saved, "player-data").asVariantMap(), "hints").asInt(),
        130);
}

TEST_F(PlayerTest, ModesAreCreatedOnceAndFailuresAreRetriedLater) {
    Player* player = Player::player();
    QuizData* easy = player->quizModeWithName("AsiaEasy");
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(player->quizModeWithName("AsiaEasy"), easy);
    // Europe has no database yet, so no mode can be made. The failure must not be remembered, or
    // the call after registerDatabase would still return null.
    EXPECT_EQ(player->quizModeWithName("EuropeEasy"), nullptr);
    registerDatabase("EuropeData", makeRecords(10));
    EXPECT_NE(player->quizModeWithName("EuropeEasy"), nullptr);
    EXPECT_EQ(player->quizModesInGroup("Asia").size(), 7u);
    EXPECT_EQ(player->quizModesInGroup("Africa").size(), 0u);
}

TEST_F(PlayerTest, GroupProgressSumsTheBestProgressOfEasyAndHard) {
    savePlayerData(eng::VariantMap{
        {"hints", 3},
        {"quiz-modes",
         eng::VariantMap{{"AsiaEasy", eng::VariantMap{{"best-progress", 40}}},
                         {"AsiaHard", eng::VariantMap{{"best-progress", 12}}},
                         {"AsiaMultiple", eng::VariantMap{{"best-progress", 100}}}}}});
    // Easy and hard give 40 + 12 = 52. The 100 of AsiaMultiple must not count.
    EXPECT_EQ(Player::player()->getGroupProgress("Asia"), 52);
    EXPECT_EQ(Player::player()->getGroupProgress("Europe"), 0);
}

TEST_F(PlayerTest, ClearingProgressSavesAndKeepsOtherContinents) {
    registerDatabase("EuropeData", makeRecords(20));
    savePlayerData(eng::VariantMap{
        {"hints", 3},
        {"quiz-modes",
         eng::VariantMap{{"AsiaEasy", eng::VariantMap{{"best-progress", 9}, {"progress", 4}}},
                         {"EuropeHard", eng::VariantMap{{"best-progress", 7}}},
                         {"RetiredMode", eng::VariantMap{{"best-progress", 1}}}}}});
    // No save is called before the restart, so the cleared progress can only be seen afterwards if
    // clearGroupProgress wrote the file itself.
    Player::player()->clearGroupProgress("Asia");
    restart();
    EXPECT_EQ(Player::player()->quizModeWithName("AsiaEasy")->getBestProgress(), 0);
    EXPECT_EQ(Player::player()->quizModeWithName("EuropeHard")->getBestProgress(), 7);
    const eng::VariantMap& modes =
        eng::valueForKey(Storage::getInstance()->objectForKey("player-data").asVariantMap(),
                         "quiz-modes")
            .asVariantMap();
    EXPECT_EQ(modes.count("RetiredMode"), 1u)
        << "data of a name the catalogue lost stays in the file";
    EXPECT_EQ(modes.count("EuropeHard"), 1u)
        << "a mode not created before the save keeps its dictionary";

    // Clears the progress of all continents, but the 3 hints must survive both this and the
    // earlier clearing.
    Player::player()->clearAllProgress();
    restart();
    EXPECT_EQ(Player::player()->quizModeWithName("EuropeHard")->getBestProgress(), 0);
    EXPECT_EQ(Player::player()->getHints()->getValue(), 3);
}

}  // namespace
