#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "quiz/DataEntry.h"
#include "quiz/FlagStatistics.h"
#include "quiz/LookalikeTable.h"
#include "quiz/ReviewPlanner.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

constexpr double kDay = FlagStatistics::kSecondsPerDay;
constexpr double kNow = 1.8e9;
using Outcome = FlagStatistics::Outcome;

class ReviewPlannerTest : public QuizTestEnvironment {
  protected:
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        database = registerDatabase("TestData", makeRecords(10));
        lookalikes.loadFromMap(
            {{"1", eng::VariantVector{eng::VariantMap{{"id", 2}, {"distance", 4.0}},
                                      eng::VariantMap{{"id", 3}, {"distance", 9.0}}}}});
    }
    void TearDown() override {
        FlagStatistics::destroyInstance();
        QuizTestEnvironment::TearDown();
    }
    ReviewPlanner planner(std::vector<DataEntry*> flags = {}) {
        if (flags.empty()) flags = database->getAllDataEntries();
        return ReviewPlanner(flags, *FlagStatistics::getInstance(), lookalikes,
                             [this](int id) { return database->getDataEntryWithId(id); });
    }
    DataEntry* entry(int id) const { return database->getDataEntryWithId(id); }
    static void record(int id, Outcome outcome, double when, int chosen = 0) {
        FlagStatistics::getInstance()->recordAnswer(id, outcome, chosen, when);
    }
    static std::vector<int> ids(const std::vector<DataEntry*>& entries) {
        std::vector<int> out;
        for (const DataEntry* e : entries) out.push_back(e->getId());
        return out;
    }

    QuizDatabase* database = nullptr;
    LookalikeTable lookalikes;
};

// Asks `count` questions of `plan` at kNow, each answered as `right` says; the flags asked.
std::vector<int> session(ReviewPlanner& plan, int count, const std::function<bool(int)>& right) {
    std::vector<int> asked;
    for (int i = 0; i < count; ++i) {
        DataEntry* flag = plan.nextFlag(kNow + i);
        asked.push_back(flag->getId());
        const bool answer = right(static_cast<int>(asked.size()));
        FlagStatistics::getInstance()->recordAnswer(
            flag->getId(), answer ? Outcome::Right : Outcome::Wrong, 0, kNow + i);
        plan.answered(flag, answer);
    }
    return asked;
}

TEST_F(ReviewPlannerTest, NewFlagsComeInThePoolsOrderAndAWrongOneReturnsAfterAFewQuestions) {
    ReviewPlanner plan = planner();
    // Flag 1 is answered wrongly first and comes back after three other questions; the flags
    // right at first sight come back once each, after three others too.
    EXPECT_EQ(session(plan, 8, [](int question) { return question != 1; }),
              (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
}

// A first right answer among four may be a guess: the flag comes back once in the session. Right
// again, it is confirmed and waits for its time; wrong, it is relearnt like any missed flag. Flags
// waiting to be confirmed do not hold back new ones.
TEST_F(ReviewPlannerTest, AFlagRightAtFirstSightIsAskedOnceMoreToConfirmIt) {
    ReviewPlanner plan = planner();
    // Questions 1-4 meet flags 1-4, right; 5-8 confirm them, flag 2 wrongly (question 6), so it
    // comes back after three others (question 10) while flag 5 is new at question 9.
    const std::vector<int> asked = session(plan, 10, [](int question) { return question != 6; });
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 5, 2}));
    // Confirmed flags are not asked again this session while new ones remain.
    const std::vector<int> later = session(plan, 4, [](int) { return true; });
    for (int id : {1, 3, 4}) EXPECT_EQ(std::count(later.begin(), later.end(), id), 0) << id;
}

TEST_F(ReviewPlannerTest, TheMostForgottenDueFlagComesBeforeNewOnes) {
    record(4, Outcome::Right, kNow - 30 * kDay);
    record(7, Outcome::Right, kNow - 60 * kDay);
    record(9, Outcome::Right, kNow - 1);  // fresh: not due
    ReviewPlanner plan = planner();
    // One right answer does not make a flag known.
    EXPECT_EQ(plan.knownCount(kNow), 0);
    std::vector<int> asked;
    for (int i = 0; i < 3; ++i) {
        DataEntry* flag = plan.nextFlag(kNow);
        asked.push_back(flag->getId());
        record(flag->getId(), Outcome::Right, kNow);
        plan.answered(flag, true);
    }
    // The longest forgotten first, then the first new flag.
    EXPECT_EQ(asked, (std::vector<int>{7, 4, 1}));
    // Right again on another day: known; flags right on one day only are not.
    EXPECT_EQ(plan.knownCount(kNow), 2);
}

TEST_F(ReviewPlannerTest, FewFlagsAreLearntAtOnce) {
    ReviewPlanner plan = planner();
    for (int i = 0; i < ReviewPlanner::kLearningAtOnce; ++i) {
        DataEntry* flag = plan.nextFlag(kNow);
        record(flag->getId(), Outcome::Wrong, kNow);
        plan.answered(flag, false);
    }
    // Three flags wait to be asked again: no fourth new one until they are right.
    DataEntry* next = plan.nextFlag(kNow);
    // New flags come in pool order from id 1, so an id within the limit means one of the waiting
    // flags, whichever of them is asked first.
    EXPECT_LE(next->getId(), ReviewPlanner::kLearningAtOnce);
}

TEST_F(ReviewPlannerTest, WrongAnswersMixConfusionsLookalikesAndChance) {
    record(1, Outcome::Wrong, kNow, 8);
    ReviewPlanner plan = planner();
    for (int round = 0; round < 20; ++round) {
        const std::vector<int> answers = ids(plan.answersFor(entry(1)));
        ASSERT_EQ(answers.size(), static_cast<std::size_t>(ReviewPlanner::kAnswerCount));
        std::vector<int> sorted = answers;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no repeats";
        EXPECT_TRUE(std::count(answers.begin(), answers.end(), 1));
        EXPECT_TRUE(std::count(answers.begin(), answers.end(), 8));  // what the player took it for
        EXPECT_TRUE(std::count(answers.begin(), answers.end(), 2));  // its nearest look-alike
    }
    // Without statistics or look-alikes the answers are drawn from the pool.
    EXPECT_EQ(plan.answersFor(entry(5)).size(),
              static_cast<std::size_t>(ReviewPlanner::kAnswerCount));
    EXPECT_EQ(planner({entry(5), entry(6)}).answersFor(entry(5)).size(), 2u);
}

TEST_F(ReviewPlannerTest, ALookalikeAlreadySeenIsOfferedBesideTheFlag) {
    // Flag 1 looks most like 2, then 3; what the player took it for (8) takes one hard place,
    // leaving one for a look-alike. Once 3 has been seen and 2 has not, 3 comes with 1.
    record(1, Outcome::Wrong, kNow - kDay, 8);
    record(3, Outcome::Right, kNow - kDay);
    ReviewPlanner plan = planner();
    for (int round = 0; round < 20; ++round) {
        const std::vector<int> answers = ids(plan.answersFor(entry(1)));
        EXPECT_TRUE(std::count(answers.begin(), answers.end(), 3));
    }
    // With both seen, the nearest one.
    record(2, Outcome::Right, kNow - kDay);
    for (int round = 0; round < 20; ++round) {
        const std::vector<int> answers = ids(plan.answersFor(entry(1)));
        EXPECT_TRUE(std::count(answers.begin(), answers.end(), 2));
    }
}

TEST_F(ReviewPlannerTest, HardestFlagsAreThoseAnsweredWronglyMostOften) {
    record(3, Outcome::Wrong, kNow);
    record(3, Outcome::Wrong, kNow);
    record(6, Outcome::Wrong, kNow);
    record(6, Outcome::Right, kNow);
    record(9, Outcome::Right, kNow);
    // Flag 3 was wrong twice out of two, flag 6 once out of two. Flag 9 was never wrong and is
    // left out, so the list is shorter than the five asked for.
    EXPECT_EQ(ids(planner().hardestFlags(5)), (std::vector<int>{3, 6}));
    EXPECT_EQ(ids(planner().hardestFlags(1)), (std::vector<int>{3}));
}

TEST_F(ReviewPlannerTest, TheWorldPoolTakesTheContinentsInTurn) {
    const std::vector<DataEntry*> a{entry(1), entry(2), entry(3)};
    const std::vector<DataEntry*> b{entry(7)};
    // The first turn takes 1 and 7; then the second pool is used up and the first one supplies 2
    // and 3 in its own order.
    EXPECT_EQ(ids(ReviewPlanner::interleave({a, b})), (std::vector<int>{1, 7, 2, 3}));
    EXPECT_EQ(planner({entry(4)}).nextFlag(kNow)->getId(), 4);
}

}  // namespace
