/*
 * Checks the random choice of entries in three forms: filling a question, drawing one entry by
 * rating, and shuffling the whole database around an avoid set. Each test shapes a small database
 * so that the permitted results can be counted by hand, then repeats the draw many times, because
 * a broken rule would show only in some rounds. Where the rules leave enough candidates the tests
 * expect them to hold strictly. Where they do not, the tests check the fallback: a top-up, the
 * oldest avoided entry, or avoided entries moved to the back.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "quiz/AvoidSet.h"
#include "quiz/QuizDatabase.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

class RandomSelectionTest : public QuizTestEnvironment {};

std::set<int> idSet(const std::vector<DataEntry*>& entries) {
    // Order and repeats are lost in the set, so tests that care about the number of entries check
    // the vector's size as well.
    const std::vector<int> ids = idsOf(entries);
    return {ids.begin(), ids.end()};
}

// Records 1..count; ids in `sameName` all get the name "Twin", ids in `noName` no name.
eng::VariantVector recordsWithNames(int count, const std::set<int>& sameName,
                                    const std::set<int>& noName) {
    eng::VariantVector records = makeRecords(count);
    for (eng::Variant& record : records) {
        // A reference into the record, so the changes below reach the vector that is returned.
        eng::VariantMap& map = record.asVariantMap();
        const int id = map["id"].asInt();
        if (sameName.count(id)) map["name"] = "Twin";
        // The field is removed, not blanked, so that the entry really lacks it.
        if (noName.count(id)) map.erase("name");
    }
    return records;
}

TEST_F(RandomSelectionTest, NeverTwoEntriesWithTheSameAnswerTextWhileOthersAreAvailable) {
    // Seven different names remain for four places. A draw that ignored names would take both
    // twins in 15 of 70 cases, about one in five, so 500 rounds would show it.
    QuizDatabase* database = registerDatabase("T", recordsWithNames(8, {2, 5}, {}));
    const AvoidSet noAvoid(0);
    for (int round = 0; round < 500; ++round) {
        std::vector<DataEntry*> out;
        // The count is the size out should reach, not the number to add. After the avoid set come
        // the excluded answer text, the answer field, the question field and an optional filter.
        database->fillWithRandomDataEntries(4, noAvoid, "", "name", "picture", {}, out);
        ASSERT_EQ(out.size(), 4u);
        std::set<std::string> names;
        for (const DataEntry* entry : out) names.insert(entry->valueWithKey("name"));
        EXPECT_EQ(names.size(), 4u) << "round " << round;
    }
}

TEST_F(RandomSelectionTest, GivenEntryTakesPartInTheChecksAndAvoidedEntriesStayOut) {
    QuizDatabase* database = registerDatabase("T", recordsWithNames(10, {1, 9}, {}));
    AvoidSet avoid(5);
    for (int id : {2, 3, 4}) avoid.push(database->getDataEntryWithId(id));
    for (int round = 0; round < 300; ++round) {
        // The given entry is already in out and keeps the first place; three more are added to
        // reach four. Without the avoided 2, 3 and 4, the given 1 and its namesake 9, five
        // candidates remain, so no rule has to be relaxed.
        std::vector<DataEntry*> out{database->getDataEntryWithId(1)};
        database->fillWithRandomDataEntries(4, avoid, "", "name", "", {}, out);
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[0]->getId(), 1);
        for (std::size_t i = 1; i < out.size(); ++i) {
            EXPECT_FALSE(avoid.contains(out[i]));
            EXPECT_NE(out[i]->getId(), 9) << "same name as the given entry";
            EXPECT_NE(out[i]->getId(), 1);
        }
    }
}

TEST_F(RandomSelectionTest, EmptyAnswerTextIsOnlyEverAddedByTheTopUp) {
    // Entries 1 and 2 lack a name: a question of three can be made of 3, 4 and 5 only.
    QuizDatabase* database = registerDatabase("T", recordsWithNames(5, {}, {1, 2}));
    const AvoidSet noAvoid(0);
    for (int round = 0; round < 200; ++round) {
        std::vector<DataEntry*> out;
        database->fillWithRandomDataEntries(3, noAvoid, "", "name", "", {}, out);
        const std::set<int> ids = idSet(out);
        EXPECT_EQ(ids, (std::set<int>{3, 4, 5}));
    }
    // Four cannot be satisfied: the top-up adds from the pool without checks, the question is full.
    std::vector<DataEntry*> out;
    database->fillWithRandomDataEntries(4, noAvoid, "", "name", "", {}, out);
    // Only three entries have a name, so the fourth place must go to one the checks would refuse.
    // A full question is preferred to a short one.
    ASSERT_EQ(out.size(), 4u);
}

TEST_F(RandomSelectionTest, FilterAndExcludedValueRejectCandidates) {
    QuizDatabase* database = registerDatabase("T", makeRecords(6));
    const AvoidSet noAvoid(0);
    // Leaves 2, 4 and 6, and the excluded text then removes 4. Exactly two candidates remain for
    // two places, so the result is the same in each round.
    auto evenOnly = [](const DataEntry* entry) { return entry->getId() % 2 == 0; };
    for (int round = 0; round < 100; ++round) {
        std::vector<DataEntry*> out;
        database->fillWithRandomDataEntries(2, noAvoid, "Country 4", "name", "", evenOnly, out);
        const std::set<int> ids = idSet(out);
        EXPECT_EQ(ids, (std::set<int>{2, 6}));
    }
}

TEST_F(RandomSelectionTest, EmptyDatabasePoolGivesNothing) {
    QuizDatabase database;  // never initialised: no entries
    std::vector<DataEntry*> out;
    // Filling must come to an end even though nothing can be drawn; out simply stays empty, and
    // the rating draw below gives null.
    database.fillWithRandomDataEntries(4, AvoidSet(0), "", "name", "", {}, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(database.getRandomDataEntryWithRating({}, AvoidSet(3)), nullptr);
    EXPECT_TRUE(database.getAllShuffledDataEntriesWithAvoidSet(AvoidSet(3)).empty());
}

TEST_F(RandomSelectionTest, RatingDrawFavoursHighRatingsAndSkipsAvoidedEntries) {
    QuizDatabase* database = registerDatabase("T", makeRecords(4));
    AvoidSet avoid(3);
    avoid.push(database->getDataEntryWithId(4));
    // Weights: id 1 → 20, id 2 → 1 (rating 0 counts as 1), id 3 unrated → 10, id 4 avoided.
    const QuizDatabase::Ratings ratings = {{1, 20}, {2, 0}, {4, 20}};
    std::map<int, int> draws;
    // The weights add up to 20 + 1 + 10 = 31, so 3100 rounds give about 2000, 100 and 1000 draws
    // for ids 1, 2 and 3.
    for (int round = 0; round < 3100; ++round)
        ++draws[database->getRandomDataEntryWithRating(ratings, avoid)->getId()];
    // Tested with count and before the lookups, because operator[] would insert a missing id.
    // Entry 4 has the top rating and still must not appear: avoiding outweighs rating.
    EXPECT_EQ(draws.count(4), 0u);
    EXPECT_GT(draws[1], draws[3]);
    EXPECT_GT(draws[3], draws[2]);
    EXPECT_GT(draws[2], 0);
    // The spread of these counts is about 27, so a margin of 150 is more than five times that and
    // chance failures are very rare.
    EXPECT_NEAR(draws[1], 2000, 150);
    EXPECT_NEAR(draws[3], 1000, 150);
}

TEST_F(RandomSelectionTest, RatingDrawWithEveryEntryAvoidedGivesTheOldestAvoided) {
    QuizDatabase* database = registerDatabase("T", makeRecords(3));
    AvoidSet avoid(5);
    // The order of the pushes matters: 2 goes in first and is the oldest. The limit of 5 is above
    // the three pushed, so none has dropped out.
    for (int id : {2, 3, 1}) avoid.push(database->getDataEntryWithId(id));
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(database->getRandomDataEntryWithRating({}, avoid)->getId(), 2);
    }
}

TEST_F(RandomSelectionTest, ShuffleKeepsAvoidedEntriesOutOfTheFirstPlaces) {
    QuizDatabase* database = registerDatabase("T", makeRecords(50));
    AvoidSet avoid(12);
    // Ids 20 to 31 are exactly 12 entries, which fills the limit and leaves 38 others for the
    // front.
    for (int id = 20; id < 32; ++id) avoid.push(database->getDataEntryWithId(id));
    std::set<int> seenFirst;
    for (int round = 0; round < 200; ++round) {
        const std::vector<DataEntry*> shuffled =
            database->getAllShuffledDataEntriesWithAvoidSet(avoid);
        ASSERT_EQ(shuffled.size(), 50u);
        const std::vector<int> ids = idsOf(shuffled);
        // 50 places with 50 different ids mean that each record appears exactly once; avoided
        // entries are moved back, not left out.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 50u) << "a permutation";
        for (std::size_t place = 0; place < 12; ++place)
            EXPECT_FALSE(avoid.contains(shuffled[place]));
        seenFirst.insert(ids.front());
    }
    // 38 entries may stand first, and 200 fair shuffles would show nearly all of them. A front
    // that hardly changed would stay below 20.
    EXPECT_GT(seenFirst.size(), 20u) << "the first place is really random";
}

TEST_F(RandomSelectionTest, ShuffleWithMoreAvoidedThanOthersPutsTheOthersFirst) {
    QuizDatabase* database = registerDatabase("T", makeRecords(5));
    AvoidSet avoid(4);
    for (int id : {1, 2, 3, 4}) avoid.push(database->getDataEntryWithId(id));
    for (int round = 0; round < 50; ++round) {
        const std::vector<DataEntry*> shuffled =
            database->getAllShuffledDataEntriesWithAvoidSet(avoid);
        ASSERT_EQ(shuffled.size(), 5u);
        // Only entry 5 is not avoided, so the first place is certain. The four avoided ones have
        // to follow it, since the list must still hold all five.
        EXPECT_EQ(shuffled.front()->getId(), 5);
    }
}

}  // namespace
