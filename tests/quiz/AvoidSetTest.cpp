/*
 * Checks a size-limited set that keeps entries in order from oldest to newest. Pushing does not
 * trim: the set may grow past its limit until remove_extra_elements drops entries from the front
 * and returns how many went. The records get ids from 1 up, so entries[i] has id i + 1 in the
 * expected lists.
 */
#include <gtest/gtest.h>

#include "quiz/AvoidSet.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

class AvoidSetTest : public QuizTestEnvironment {
  protected:
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        database = registerDatabase("T", makeRecords(20));
        entries = database->getAllDataEntries();
    }
    QuizDatabase* database = nullptr;
    std::vector<DataEntry*> entries;
};

TEST_F(AvoidSetTest, LimitZeroSwitchesTheSetOff) {
    AvoidSet set(0);
    set.push(entries[0]);
    set.push(std::vector<DataEntry*>{entries[1], entries[2]});
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains(entries[0]));
    EXPECT_EQ(set.remove_extra_elements(), 0u);
}

TEST_F(AvoidSetTest, PushMovesToTheNewestEndAndTrimmingDropsTheOldest) {
    AvoidSet set(12);
    for (int i = 0; i < 12; ++i) set.push(entries[static_cast<std::size_t>(i)]);
    set.push(entries[0]);  // pushed again: now the newest
    EXPECT_EQ(set.items().front(), entries[1]);
    EXPECT_EQ(set.items().back(), entries[0]);
    EXPECT_EQ(set.size(), 12u);

    // Three of these are new and entries[2] (id 3) only moves to the back, so 12 grows to 15, and
    // trimming to 12 takes 3 from the front.
    set.push(std::vector<DataEntry*>{entries[12], entries[13], entries[2], entries[14]});
    EXPECT_EQ(set.size(), 15u);
    EXPECT_EQ(set.remove_extra_elements(), 3u);
    // Ids 2, 4 and 5 went; id 3 was renewed by the second push.
    EXPECT_EQ(idsOf(set.items()), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 1, 13, 14, 3, 15}));
    EXPECT_FALSE(set.contains(entries[1]));
    EXPECT_TRUE(set.contains(entries[2]));
}

TEST_F(AvoidSetTest, FourPushedIntoAFullSetOfTwelveDropTheFourOldest) {
    AvoidSet set(12);
    for (int i = 0; i < 12; ++i) set.push(entries[static_cast<std::size_t>(i)]);
    set.push(std::vector<DataEntry*>(entries.begin() + 12, entries.begin() + 16));
    EXPECT_EQ(set.remove_extra_elements(), 4u);
    EXPECT_EQ(idsOf(set.items()), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST_F(AvoidSetTest, ChangingTheLimitWaitsForTheNextTrim) {
    AvoidSet set(5);
    for (int i = 0; i < 5; ++i) set.push(entries[static_cast<std::size_t>(i)]);
    set.set_max_size(2);
    // Lowering the limit leaves all five in place. Erasing id 5 leaves 1 to 4, and the trim to 2
    // then drops ids 1 and 2.
    EXPECT_EQ(set.size(), 5u);
    EXPECT_TRUE(set.erase(entries[4]));
    EXPECT_FALSE(set.erase(entries[4]));
    EXPECT_EQ(set.remove_extra_elements(), 2u);
    EXPECT_EQ(idsOf(set.items()), (std::vector<int>{3, 4}));
    set.clear();
    EXPECT_TRUE(set.empty());
}

}  // namespace
