/*
 * Tests the log of review answers: how it groups entries into one history per flag, drops the
 * oldest when full and reads itself back from its stored form. A history needs the entry marked as
 * the flag's first review, so losing that entry removes the flag from the histories.
 */
#include <gtest/gtest.h>

#include "quiz/ReviewLog.h"

namespace {

// Days are counted from the same flag's previous review, whatever was logged between. Flag 5 on
// days 100, 100 and 103 gives 0, 0 and 3.
TEST(ReviewLogTest, HistoriesStartAtEachFlagsFirstReviewAndCountWholeDays) {
    ReviewLog log;
    log.add({5, 100, Recall::Again, true});
    log.add({6, 100, Recall::Good, true});
    log.add({5, 100, Recall::Good, false});
    log.add({5, 103, Recall::Good, false});
    log.add({6, 101, Recall::Again, false});
    const std::map<int, ReviewHistory> histories = log.histories();
    ASSERT_EQ(histories.size(), 2u);
    const ReviewHistory& five = histories.at(5);
    ASSERT_EQ(five.size(), 3u);
    EXPECT_EQ(five[0].elapsedDays, 0);
    EXPECT_EQ(five[1].elapsedDays, 0);
    EXPECT_EQ(five[2].elapsedDays, 3);
    EXPECT_EQ(five[2].recall, Recall::Good);
    EXPECT_EQ(histories.at(6)[1].elapsedDays, 1);
}

TEST(ReviewLogTest, TheOldestReviewsMakeWayAndAFlagWithoutItsStartIsLeftOut) {
    ReviewLog log;
    log.add({1, 10, Recall::Good, true});
    // Together with flag 1's entry this fills the log exactly, so the next add pushes out one
    // entry, the oldest.
    for (std::size_t i = 1; i < ReviewLog::kMaxEntries; ++i)
        log.add({2, 10 + static_cast<int>(i), Recall::Good, i == 1});
    EXPECT_EQ(log.histories().size(), 2u);
    log.add({1, 9000, Recall::Good, false});
    EXPECT_EQ(log.entries().size(), ReviewLog::kMaxEntries);
    // Flag 1's first review has gone: its history can no longer be followed.
    EXPECT_EQ(log.histories().count(1), 0u);
    EXPECT_EQ(log.histories().at(2).size(), ReviewLog::kMaxEntries - 1);
}

TEST(ReviewLogTest, TheFileFormKeepsOnlyWellFormedEntries) {
    ReviewLog log;
    log.add({7, 20000, Recall::Hard, true});
    log.add({7, 20002, Recall::Again, false});
    eng::VariantVector list = log.toVariant();
    list.emplace_back(eng::VariantVector{0, 20003, 3, 0});  // no country
    list.emplace_back(eng::VariantVector{7, 20003, 9, 0});  // no grade
    list.emplace_back(eng::VariantVector{7, -1, 3, 0});     // no day
    list.emplace_back(eng::VariantVector{7, 20003, 3});     // too short
    list.emplace_back(eng::Variant("not a review"));
    const ReviewLog loaded = ReviewLog::fromVariant(eng::Variant(list));
    ASSERT_EQ(loaded.entries().size(), 2u);
    EXPECT_EQ(loaded.entries()[1].recall, Recall::Again);
    EXPECT_EQ(loaded.entries()[1].day, 20002);
    EXPECT_TRUE(loaded.entries()[0].first);
    // A value that is not a list gives an empty log.
    EXPECT_TRUE(ReviewLog::fromVariant(eng::Variant(3)).empty());
}

}  // namespace
