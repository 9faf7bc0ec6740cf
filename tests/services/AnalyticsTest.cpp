/*
 * Checks the events Analytics passes to the host bridge by comparing the complete list of recorded
 * calls, so an extra or reordered call fails too. The fixture switches the interface language to
 * German, which is why "de" turns up as the item id. App selection runs over several positions: 0
 * and -2 send the share event alone, while 3 adds a second event, promo_3.
 */
#include <gtest/gtest.h>

#include "services/Analytics.h"
#include "services/Localization.h"
#include "tests/services/support/RecordingHostBridge.h"

namespace {

using Call = RecordingHostBridge::Call;

class AnalyticsTest : public testing::Test {
  protected:
    void SetUp() override {
        Localization* localization = Localization::getInstance();
        localization->loadLocaleFromText("de", "\"Settings\" = \"Einstellungen\";\n");
        ASSERT_TRUE(localization->setLocale("de"));
    }

    ScopedRecordingHostBridge host;
};

TEST_F(AnalyticsTest, LevelCompleteNamesTheModeAndTheLanguage) {
    Analytics::logLevelCompleteEvent("EuropeMultiple");
    EXPECT_EQ(
        host->calls,
        (std::vector<Call>{
            {"logEvent", {"select_content", "content_type", "EuropeMultiple", "item_id", "de"}}}));
}

struct AppSelectedCase {
    int position;
    std::vector<Call> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AppSelectedCase; failures then show the position instead of raw bytes.
void PrintTo(const AppSelectedCase& c, std::ostream* out) { *out << "position " << c.position; }

const Call kShare{"logEvent", {"share", "content_type", "rate", "item_id", "de"}};

class AppSelectedTest : public AnalyticsTest,
                        public testing::WithParamInterface<AppSelectedCase> {};

TEST_P(AppSelectedTest, SendsSharePlusThePromotionPosition) {
    Analytics::logAppSelectedEvent("rate", GetParam().position);
    EXPECT_EQ(host->calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, AppSelectedTest,
    testing::Values(AppSelectedCase{0, {kShare}}, AppSelectedCase{-2, {kShare}},
                    AppSelectedCase{1, {kShare, {"logEvent", {"promo_1"}}}},
                    AppSelectedCase{3, {kShare, {"logEvent", {"promo_3"}}}},
                    AppSelectedCase{12, {kShare, {"logEvent", {"promo_12"}}}}));

}  // namespace
