#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/storage/CorruptCopy.h"
#include "quiz/FlagStatistics.h"
#include "quiz/MemoryFit.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

constexpr double kDay = FlagStatistics::kSecondsPerDay;
constexpr double kStart = 1.8e9;  // seconds since the epoch

class FlagStatisticsTest : public QuizTestEnvironment {
  protected:
    // Times after the clock count as the clock when loaded: it reads long after every time the
    // tests answer at, whatever today's date.
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        FlagStatistics::setClock([] { return kStart + 10000 * kDay; });
    }
    void TearDown() override {
        FlagStatistics::destroyInstance();
        FlagStatistics::setClock({});
        QuizTestEnvironment::TearDown();
    }
    static FlagStatistics* reopened() {
        FlagStatistics::destroyInstance();
        return FlagStatistics::getInstance();
    }
    [[nodiscard]] std::string fileText(const std::string& name) const {
        std::ifstream in(writablePath(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFileText(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(eng::Files::instance().getWritablePath());
        std::ofstream(writablePath(name)) << text;
    }
};

TEST_F(FlagStatisticsTest, AnswersAreKeptAcrossRestartsInTheirOwnFile) {
    FlagStatistics* stats = FlagStatistics::getInstance();
    stats->recordAnswer(77, FlagStatistics::Outcome::Wrong, 34, kStart);
    // An id of 0 stands for no wrongly chosen flag, so only the first answer adds a confusion: 34
    // once, out of two answers with one right.
    stats->recordAnswer(77, FlagStatistics::Outcome::Right, 0, kStart + kDay);
    stats->recordRating(10, true, kStart);
    ASSERT_TRUE(stats->save());
    EXPECT_FALSE(stats->isDirty());
    // The progress file is not touched.
    EXPECT_FALSE(std::filesystem::exists(writablePath(Storage::currentFileName())));

    const FlagStatistics::Record* ireland = reopened()->recordOf(77);
    ASSERT_NE(ireland, nullptr);
    EXPECT_EQ(ireland->asked, 2);
    EXPECT_EQ(ireland->right, 1);
    EXPECT_DOUBLE_EQ(ireland->lastAsked, kStart + kDay);
    EXPECT_EQ(ireland->confusions, (std::map<int, int>{{34, 1}}));
    EXPECT_TRUE(ireland->lastRight);
    EXPECT_GT(ireland->memory.stability, 0);
    EXPECT_NE(FlagStatistics::getInstance()->recordOf(10), nullptr);
    EXPECT_EQ(FlagStatistics::getInstance()->recordOf(11), nullptr);
}

TEST_F(FlagStatisticsTest, AnUnreadableFileIsKeptAsideBeforeItIsReplaced) {
    writeFileText(FlagStatistics::kFileName, "<plist>not a property list");
    FlagStatistics* stats = FlagStatistics::getInstance();
    EXPECT_TRUE(stats->records().empty());
    // The copy is already there after loading, before anything is saved. The save below then
    // replaces the original and must leave the copy as it was.
    const std::string copy = std::string(FlagStatistics::kFileName) + eng::corruptCopySuffix();
    EXPECT_EQ(fileText(copy), "<plist>not a property list");

    stats->recordAnswer(5, FlagStatistics::Outcome::Right, 0, kStart);
    ASSERT_TRUE(stats->save());
    EXPECT_EQ(fileText(copy), "<plist>not a property list");
    EXPECT_EQ(reopened()->recordOf(5)->asked, 1);
}

TEST_F(FlagStatisticsTest, OnlyTheMostFrequentConfusionsAreKept) {
    FlagStatistics* stats = FlagStatistics::getInstance();
    // Counts are 3 for id 2, 2 for id 3 and 1 each for 4, 5, 6 and 7. Id 7 ties with the older
    // single ones, so keeping it shows that the latest choice is not the one dropped.
    const int chosen[] = {2, 2, 2, 3, 3, 4, 5, 6, 7};
    for (int id : chosen) stats->recordAnswer(1, FlagStatistics::Outcome::Wrong, id, kStart);
    // Choosing the flag itself or nothing records no confusion.
    stats->recordAnswer(1, FlagStatistics::Outcome::Wrong, 1, kStart);
    stats->recordAnswer(1, FlagStatistics::Outcome::Wrong, 0, kStart);
    const std::vector<int> confusions = stats->confusionsOf(1);
    ASSERT_EQ(confusions.size(), FlagStatistics::kMaxConfusions);
    EXPECT_EQ(confusions[0], 2);
    EXPECT_EQ(confusions[1], 3);
    EXPECT_EQ(std::count(confusions.begin(), confusions.end(), 7), 1);  // the newest stays
    EXPECT_EQ(stats->recordOf(1)->asked, 11);
    EXPECT_EQ(stats->recordOf(1)->right, 0);
}

TEST_F(FlagStatisticsTest, RecallFollowsTheAnswers) {
    FlagStatistics* stats = FlagStatistics::getInstance();
    EXPECT_EQ(stats->recallChance(9, kStart), 0);  // never asked
    stats->recordAnswer(9, FlagStatistics::Outcome::Right, 0, kStart);
    stats->recordAnswer(8, FlagStatistics::Outcome::RightWithHelp, 0, kStart);
    stats->recordAnswer(7, FlagStatistics::Outcome::Wrong, 0, kStart);
    const double later = kStart + 3 * kDay;
    EXPECT_GT(stats->recallChance(9, later), stats->recallChance(8, later));
    EXPECT_GT(stats->recallChance(8, later), stats->recallChance(7, later));
    EXPECT_GT(stats->recallChance(9, kStart + kDay), stats->recallChance(9, later));

    // Spaced right answers make the memory last longer.
    const double before = stats->recordOf(9)->memory.stability;
    stats->recordAnswer(9, FlagStatistics::Outcome::Right, 0, later);
    EXPECT_GT(stats->recordOf(9)->memory.stability, before);
}

// Known means answered right on at least two days, the last answer right, and recalled with at
// least the target chance a day from now: a lucky first guess does not make a flag known.
TEST_F(FlagStatisticsTest, AFlagIsKnownOnlyAfterRightAnswersOnTwoDays) {
    using Outcome = FlagStatistics::Outcome;
    struct Case {
        const char* name;
        std::vector<std::pair<Outcome, double>> answers;  // with their day
        double askedOnDay;
        bool known;
    };
    const std::vector<Case> cases = {
        {"one right answer", {{Outcome::Right, 0}}, 0, false},
        {"twice right on one day", {{Outcome::Right, 0}, {Outcome::Right, 0.01}}, 0.02, false},
        {"right on two days", {{Outcome::Right, 0}, {Outcome::Right, 2}}, 2, true},
        {"right on two days, then missed",
         {{Outcome::Right, 0}, {Outcome::Right, 2}, {Outcome::Wrong, 2.01}},
         2.02,
         false},
        {"right on two days, long ago", {{Outcome::Right, 0}, {Outcome::Right, 2}}, 400, false},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlagStatistics* stats = FlagStatistics::getInstance();
        for (const auto& [outcome, day] : c.answers)
            stats->recordAnswer(id, outcome, 0, kStart + day * kDay);
        EXPECT_EQ(stats->isKnown(id, kStart + c.askedOnDay * kDay, 0.9), c.known);
        ++id;
    }
    // The count of days survives a restart.
    EXPECT_TRUE(FlagStatistics::getInstance()->save());
    EXPECT_TRUE(reopened()->isKnown(3, kStart + 2 * kDay, 0.9));
}

// The memory model counts whole days between reviews, as its reference does: an answer later the
// same day takes the model's short-term rule, not a long-term review after a moment.
TEST_F(FlagStatisticsTest, TheTimeBetweenReviewsCountsInWholeDays) {
    const MemoryModel& model = FlagStatistics::getInstance()->model();
    // The state after a first miss, worked out directly from an empty one: a recorded Wrong must
    // match Again here, and a Right must match Good.
    const MemoryState missed = model.next({}, 0, Recall::Again);
    const struct {
        double gap;
        double days;
    } cases[] = {{60, 0}, {kDay, 1}, {3 * kDay, 3}};
    // Each case takes a fresh id so that it starts with no memory; id 1 gets the 60-second gap and
    // is used again after the loop.
    int id = 1;
    for (const auto& c : cases) {
        FlagStatistics* stats = FlagStatistics::getInstance();
        stats->recordAnswer(id, FlagStatistics::Outcome::Wrong, 0, kStart);
        stats->recordAnswer(id, FlagStatistics::Outcome::Right, 0, kStart + c.gap);
        EXPECT_EQ(stats->recordOf(id)->memory, model.next(missed, c.days, Recall::Good)) << c.gap;
        ++id;
    }
    // The short-term rule lets a flag relearnt the same day last longer than the moment's gap
    // alone would.
    EXPECT_GT(FlagStatistics::getInstance()->recordOf(1)->memory.stability,
              model.next(missed, 60 / kDay, Recall::Good).stability);
}

TEST_F(FlagStatisticsTest, LoadedValuesAreClamped) {
    eng::VariantMap record{
        {"asked", 3},         {"right", 9},
        {"last-asked", -5.0}, {"confusions", eng::VariantMap{{"4", 2}, {"x", 1}, {"6", -1}}},
        {"stability", 1e9},   {"difficulty", 50.0}};
    eng::VariantMap broken{{"stability", 3.0}, {"difficulty", 0.0}};
    FlagStatistics* stats = FlagStatistics::getInstance();
    stats->loadFromMap(
        {{"version", 1},
         {"flags", eng::VariantMap{{"12", record}, {"13", broken}, {"-2", record}}}});
    ASSERT_EQ(stats->records().size(), 2u);
    const FlagStatistics::Record* loaded = stats->recordOf(12);
    EXPECT_EQ(loaded->right, 3);
    EXPECT_EQ(loaded->lastAsked, 0);
    EXPECT_EQ(loaded->confusions, (std::map<int, int>{{4, 2}}));
    EXPECT_EQ(loaded->memory.stability, MemoryModel::kMaxStability);
    EXPECT_EQ(loaded->memory.difficulty, 10);
    EXPECT_TRUE(stats->recordOf(13)->memory.isNew());

    // A review time far in the future (an edited file) is no day to count from, and no crash.
    stats->loadFromMap(
        {{"flags", eng::VariantMap{{"14", eng::VariantMap{{"stability", 3.0},
                                                          {"difficulty", 5.0},
                                                          {"last-review", 1e300}}}}}});
    stats->recordAnswer(14, FlagStatistics::Outcome::Right, 0, kStart);
    EXPECT_EQ(stats->recordOf(14)->memory, stats->model().next({3, 5}, 0, Recall::Good));
}

// A player who forgets within a day or two.
const MemoryModel& fastForgetter() {
    static const MemoryModel model({0.15, 0.3,  0.45, 2,   6.8, 0.6, 2.2, 0.02, 1.2, 0.25, 1.1,
                                    1.6,  0.08, 0.35, 1.6, 0.5, 2,   0.5, 0.2,  0.1, 0.35});
    return model;
}

// Six answers about each of flags 1 to `flags` by the fast forgetter, days apart.
void answerAsAFastForgetter(FlagStatistics* stats, int flags) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> chance(0, 1);
    constexpr std::array<int, 6> kGaps = {1, 1, 2, 3, 5, 8};
    for (int id = 1; id <= flags; ++id) {
        MemoryState truth;
        double day = 0;
        for (int review = 0; review < 6; ++review) {
            const double gap = review == 0 ? 0 : kGaps[random() % kGaps.size()];
            day += gap;
            const bool right =
                chance(random) < (review == 0 ? 0.25 : fastForgetter().retrievability(truth, gap));
            truth = fastForgetter().next(truth, gap, right ? Recall::Good : Recall::Again);
            stats->recordAnswer(
                id, right ? FlagStatistics::Outcome::Right : FlagStatistics::Outcome::Wrong, 0,
                kStart + day * kDay + 3600);
        }
    }
}

// Each flag's memory as the statistics' model follows it through the whole history in the log.
MemoryState replayed(const FlagStatistics* stats, int id) {
    MemoryState state;
    for (const auto& [flag, history] : stats->reviewLog().histories()) {
        if (flag != id) continue;
        for (const LoggedReview& review : history)
            state = stats->model().next(state, review.elapsedDays, review.recall);
    }
    return state;
}

std::vector<ReviewHistory> logHistories(const FlagStatistics* stats) {
    std::vector<ReviewHistory> list;
    for (const auto& [id, history] : stats->reviewLog().histories()) list.push_back(history);
    return list;
}

// The statistics fit the memory model to the player's own answers once there are enough: a
// player who forgets within a day gets a model that expects it, kept across restarts.
TEST_F(FlagStatisticsTest, TheModelIsFittedToThePlayersAnswersAndKept) {
    const MemoryModel& fastForgetter = ::fastForgetter();
    FlagStatistics* stats = FlagStatistics::getInstance();
    EXPECT_FALSE(stats->fitModel());  // nothing to fit yet
    answerAsAFastForgetter(stats, 150);
    const auto dayAfterFirstRight = [](const MemoryModel& model) {
        return model.retrievability(model.next({}, 0, Recall::Good), 1);
    };
    const double expected = dayAfterFirstRight(fastForgetter);
    const double before = std::abs(dayAfterFirstRight(stats->model()) - expected);
    ASSERT_TRUE(stats->fitModel());
    const double after = std::abs(dayAfterFirstRight(stats->model()) - expected);
    EXPECT_LT(after, before / 2);
    EXPECT_FALSE(stats->fitModel());  // no new answers since
    // A few new answers do not start another fit; a tenth more do.
    for (int i = 0; i < 30; ++i)
        stats->recordAnswer(200 + i, FlagStatistics::Outcome::Right, 0, kStart + 100 * kDay);
    EXPECT_FALSE(stats->fitModel());
    for (int i = 0; i < 60; ++i)
        stats->recordAnswer(200 + i % 30, FlagStatistics::Outcome::Right, 0, kStart + 102 * kDay);
    // A later fit starts from the last one: a few small steps from there.
    const std::vector<ReviewHistory> histories = logHistories(stats);
    const MemoryModel::Weights expectedRefit =
        MemoryFit::fit(histories, stats->model().weights(), MemoryFit::refitOptions());
    EXPECT_TRUE(stats->fitModel());
    EXPECT_EQ(stats->model().weights(), expectedRefit);
    // Each flag's memory follows the fitted model from its first answer.
    EXPECT_EQ(stats->recordOf(1)->memory, replayed(stats, 1));

    ASSERT_TRUE(stats->save());
    const MemoryModel::Weights fitted = stats->model().weights();
    FlagStatistics* restarted = reopened();
    EXPECT_EQ(restarted->model().weights(), fitted);
    EXPECT_EQ(restarted->reviewLog().entries().size(), 150u * 6 + 90);
    EXPECT_FALSE(restarted->fitModel());

    // Parameters out of bounds (an edited file) give way to the defaults.
    eng::VariantMap map = restarted->toMap();
    eng::VariantVector weights = map["memory-weights"].asVariantVector();
    weights[2] = -1.0;
    map["memory-weights"] = weights;
    restarted->loadFromMap(map);
    EXPECT_EQ(restarted->model().weights(), MemoryModel::defaultWeights());
}

// A large fit runs on a worker thread: the model stays as it was until its result is collected,
// answers given meanwhile are kept and count towards the next fit, and statistics that go (a
// restart) or load other records while it runs drop it.
TEST_F(FlagStatisticsTest, ALargeFitRunsOnAWorkerThreadAndIsTakenOverWhenCollected) {
    FlagStatistics* stats = FlagStatistics::getInstance();
    answerAsAFastForgetter(stats, 150);
    const std::vector<ReviewHistory> histories = logHistories(stats);
    ASSERT_GT(MemoryFit::itemCount(histories) * MemoryFit::Options{}.iterations,
              FlagStatistics::kInlineFitWork);
    ASSERT_EQ(stats->startFit(), FlagStatistics::FitStart::Running);
    EXPECT_TRUE(stats->isFitting());
    EXPECT_EQ(stats->startFit(), FlagStatistics::FitStart::NotDue);  // one at a time
    for (int i = 0; i < 4; ++i)
        stats->recordAnswer(1 + i, FlagStatistics::Outcome::Right, 0, kStart + 40 * kDay);
    EXPECT_EQ(stats->model().weights(), MemoryModel::defaultWeights());
    EXPECT_EQ(stats->toMap().count("memory-weights"), 0u);

    ASSERT_TRUE(stats->collectFit(true));
    EXPECT_FALSE(stats->isFitting());
    EXPECT_FALSE(stats->collectFit(true));
    // The same parameters as a fit of the same histories on this thread.
    EXPECT_EQ(stats->model().weights(), MemoryFit::fit(histories));
    const eng::VariantMap saved = stats->toMap();
    EXPECT_EQ(eng::valueForKey(saved, "fitted-items").asInt(),
              static_cast<int>(MemoryFit::itemCount(histories)));
    EXPECT_EQ(eng::valueForKey(saved, "answers-since-fit").asInt(), 4);
    // The answers given while it ran are followed with the fitted model too.
    EXPECT_EQ(stats->recordOf(2)->memory, replayed(stats, 2));
    EXPECT_EQ(stats->recordOf(2)->asked, 7);

    // Going while a fit runs, or loading other records, drops it without waiting for its end.
    stats->loadFromMap({});
    answerAsAFastForgetter(stats, 150);
    ASSERT_EQ(stats->startFit(), FlagStatistics::FitStart::Running);
    stats->loadFromMap(saved);
    EXPECT_FALSE(stats->isFitting());
    EXPECT_EQ(stats->model().weights(), MemoryFit::fit(histories));
    stats->loadFromMap({});
    answerAsAFastForgetter(stats, 150);
    ASSERT_EQ(stats->startFit(), FlagStatistics::FitStart::Running);
    FlagStatistics::destroyInstance();
}

}  // namespace
