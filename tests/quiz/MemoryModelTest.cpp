/*
 * Holds MemoryModel to the stored results of a reference scheduler: its default weights, the state
 * after each review, the forgetting curve and the intervals. The expected values sit in one JSON
 * file that the tests share. Two further tests need no file and check the meaning of stability and
 * the handling of invalid states.
 */
#include <gtest/gtest.h>

#include "quiz/MemoryModel.h"
#include "tests/quiz/support/JsonTestData.h"

namespace {

// The reference scheduler rounds to 8 decimals; allow one unit there for the last bit of exp
// and pow on another C library.
constexpr double kTolerance = 1.5e-8;

// The static local loads the file on first use and keeps it until the program ends, so the
// references that the tests take into it stay valid.
const eng::VariantMap& vectors() {
    static const eng::VariantMap loaded = loadJsonTestData("fsrs-vectors.json");
    return loaded;
}

double number(const eng::VariantMap& map, const char* key) {
    return eng::valueForKey(map, key).asDouble();
}

TEST(MemoryModelTest, DefaultWeightsAreTheReferenceOnes) {
    const eng::VariantVector& weights = eng::valueForKey(vectors(), "weights").asVariantVector();
    // An assertion rather than an expectation, because the loop runs over the file's list and a
    // longer one would index past the fixed-size defaults.
    ASSERT_EQ(weights.size(), MemoryModel::kWeightCount);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        EXPECT_DOUBLE_EQ(MemoryModel::defaultWeights()[i], weights[i].asDouble()) << "w" << i;
    }
}

TEST(MemoryModelTest, ReviewHistoriesMatchTheReferenceScheduler) {
    const eng::VariantVector& histories =
        eng::valueForKey(vectors(), "histories").asVariantVector();
    ASSERT_EQ(histories.size(), 80u);
    int historyIndex = 0;
    for (const eng::Variant& history : histories) {
        const eng::VariantMap& map = history.asVariantMap();
        const bool shortTerm = eng::valueForKey(map, "shortTerm").asBool();
        const MemoryModel model(MemoryModel::defaultWeights(), shortTerm);
        MemoryState state;
        int step = 0;
        for (const eng::Variant& review : eng::valueForKey(map, "reviews").asVariantVector()) {
            const eng::VariantMap& r = review.asVariantMap();
            const auto recall = static_cast<Recall>(eng::valueForKey(r, "rating").asInt());
            // Each state feeds the next review, so one deviation would carry through the rest of
            // the history. The assertions below stop at the first, and the trace names its history
            // and step.
            state = model.next(state, number(r, "elapsedDays"), recall);
            SCOPED_TRACE(testing::Message() << "history " << historyIndex << " review " << step
                                            << (shortTerm ? " (same-day rule)" : ""));
            ASSERT_NEAR(state.stability, number(r, "stability"), kTolerance);
            ASSERT_NEAR(state.difficulty, number(r, "difficulty"), kTolerance);
            ++step;
        }
        ++historyIndex;
    }
}

TEST(MemoryModelTest, ForgettingCurveAndIntervalsMatchTheReferenceScheduler) {
    const MemoryModel model;
    for (const eng::Variant& point : eng::valueForKey(vectors(), "curve").asVariantVector()) {
        const eng::VariantMap& p = point.asVariantMap();
        // The difficulty is just a value from the middle of the 1 to 10 range; what is compared
        // here are the curve and the interval for a given stability.
        const MemoryState state{number(p, "stability"), 5};
        SCOPED_TRACE(testing::Message() << "stability " << state.stability);
        EXPECT_NEAR(model.retrievability(state, number(p, "elapsedDays")),
                    number(p, "retrievability"), kTolerance);
        EXPECT_EQ(model.intervalDays(state.stability, number(p, "retention")),
                  eng::valueForKey(p, "interval").asInt());
    }
}

TEST(MemoryModelTest, RecallIsNinetyPercentAfterStabilityDays) {
    const MemoryModel model;
    const MemoryState state = model.next({}, 0, Recall::Good);
    EXPECT_NEAR(model.retrievability(state, state.stability), 0.9, 1e-6);
    EXPECT_EQ(model.retrievability({}, 100), 1);  // a new flag has nothing to forget yet
    EXPECT_GT(model.retrievability(state, 1), model.retrievability(state, 10));
}

TEST(MemoryModelTest, DamagedStatesAreRepairedInsteadOfBreakingTheModel) {
    const MemoryModel model;
    // Stability, difficulty and elapsed days are all out of range at once. A NaN result would fail
    // as well, since comparisons with NaN are false.
    const MemoryState next = model.next({-3, 0.2}, -5, Recall::Good);
    EXPECT_GE(next.stability, MemoryModel::kMinStability);
    EXPECT_GE(next.difficulty, 1);
    EXPECT_LE(next.difficulty, 10);
}

}  // namespace
