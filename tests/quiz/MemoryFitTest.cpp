/*
 * Tests how MemoryFit estimates memory parameters from review histories. It compares them with
 * stored reference losses and weights, with a simulated player whose true weights are known, and
 * on histories too short or damaged to learn from. JSON lists or simulated answers become
 * ReviewHistory lists, which go through MemoryFit::fit and then MemoryFit::logLoss. Fits are
 * judged mainly by loss and predicted recall, since quite different weights can predict almost the
 * same answers. The simulation draws from a seeded generator, so a run repeats with the same
 * standard library.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>

#include "quiz/MemoryFit.h"
#include "tests/quiz/support/JsonTestData.h"

namespace {

// A list of the wrong length fails the test but does not stop it, so the loop ends at the shorter
// of the two sizes. Weights without a value stay zero.
MemoryFit::Weights weightsFrom(const eng::Variant& list) {
    MemoryFit::Weights weights{};
    const eng::VariantVector& values = list.asVariantVector();
    EXPECT_EQ(values.size(), weights.size());
    for (std::size_t i = 0; i < weights.size() && i < values.size(); ++i)
        weights[i] = values[i].asDouble();
    return weights;
}

// The JSON stores a review as grade then elapsed days, while a ReviewHistory item takes the days
// first, so the two indices are swapped on the way in.
std::vector<ReviewHistory> historiesFrom(const eng::Variant& list) {
    std::vector<ReviewHistory> histories;
    for (const eng::Variant& card : list.asVariantVector()) {
        ReviewHistory history;
        for (const eng::Variant& review : card.asVariantVector()) {
            const eng::VariantVector& pair = review.asVariantVector();
            history.push_back({pair.at(1).asDouble(), static_cast<Recall>(pair.at(0).asInt())});
        }
        histories.push_back(history);
    }
    return histories;
}

// The loss is the negative logarithm of the probability given to what really happened. With a
// predicted recall of 0.9, a right answer costs about 0.105 and a wrong one about 2.303.
double itemLoss(const MemoryFit::Prediction& prediction) {
    return prediction.recalled ? -std::log(prediction.recall) : -std::log(1 - prediction.recall);
}

// Histories of a player whose memory follows the model with `weights`, asked as the game asks:
// the first sight of a flag is a guess among four, later answers follow the predicted recall.
std::vector<ReviewHistory> simulatedHistories(const MemoryModel::Weights& weights, int flags,
                                              unsigned seed) {
    const MemoryModel model(weights, true);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> chance(0, 1);
    // Repeated values make short gaps likelier: one day is drawn three times in twelve, fourteen
    // days once.
    constexpr std::array<double, 12> kGaps = {0, 0, 1, 1, 1, 2, 2, 3, 4, 6, 9, 14};
    std::vector<ReviewHistory> histories;
    for (int flag = 0; flag < flags; ++flag) {
        ReviewHistory history;
        MemoryState state;
        // The remainder is 0 to 9, so a flag gets 4 to 13 reviews.
        const int length = 4 + static_cast<int>(random() % 10);
        for (int i = 0; i < length; ++i) {
            const double gap = i == 0 ? 0 : kGaps[random() % kGaps.size()];
            // The first answer needs its own probability because an empty state has a
            // retrievability of 1, which would make each first answer right.
            const double recall = i == 0 ? 0.25 : model.retrievability(state, gap);
            const bool recalled = chance(random) < recall;
            // The second draw splits the right answers. With a recall of 0.8, about 20% of answers
            // are Again, 12% Hard and 68% Good.
            const Recall grade = !recalled               ? Recall::Again
                                 : chance(random) < 0.15 ? Recall::Hard
                                                         : Recall::Good;
            // The state moves on after the grade is drawn, because the recall must come from the
            // memory as it was before this answer.
            state = model.next(state, gap, grade);
            history.push_back({gap, grade});
        }
        histories.push_back(history);
    }
    return histories;
}

// Both limits are inclusive, so a weight that the fit has pushed right up to a bound still passes.
void expectWithinBounds(const MemoryFit::Weights& weights) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        EXPECT_TRUE(std::isfinite(weights[i])) << "w" << i;
        EXPECT_GE(weights[i], MemoryFit::bounds()[i].first) << "w" << i;
        EXPECT_LE(weights[i], MemoryFit::bounds()[i].second) << "w" << i;
    }
}

TEST(MemoryFitTest, PredictsWhatTheReferencePredictsAndFitsAsWellAsItsOptimizer) {
    const eng::VariantMap data = loadJsonTestData("fsrs-fit.json");
    const eng::VariantVector& players = eng::valueForKey(data, "players").asVariantVector();
    ASSERT_FALSE(players.empty());
    for (const eng::Variant& entry : players) {
        const eng::VariantMap& player = entry.asVariantMap();
        SCOPED_TRACE(eng::valueForKey(player, "name").asString());
        const std::vector<ReviewHistory> histories =
            historiesFrom(eng::valueForKey(player, "histories"));
        const MemoryFit::Weights reference =
            weightsFrom(eng::valueForKey(player, "referenceWeights"));
        // Item by item, the same loss as the reference's with its parameters and the defaults.
        for (const auto& [weights, key] :
             {std::pair{reference, "referenceItemLosses"},
              std::pair{MemoryModel::defaultWeights(), "defaultItemLosses"}}) {
            // Keyed by history and review index, so the file's items can be looked up whatever
            // order the predictions come in.
            std::map<std::pair<std::size_t, std::size_t>, double> ours;
            for (const MemoryFit::Prediction& p : MemoryFit::predictions(weights, histories))
                ours[{p.history, p.review}] = itemLoss(p);
            const eng::VariantVector& losses = eng::valueForKey(player, key).asVariantVector();
            ASSERT_FALSE(losses.empty()) << key;
            for (const eng::Variant& item : losses) {
                // An item holds the history index, the review index and the loss.
                const eng::VariantVector& fields = item.asVariantVector();
                const std::pair<std::size_t, std::size_t> at{fields.at(0).asInt(),
                                                             fields.at(1).asInt()};
                // This must come before ours[at] is read: operator[] would insert a missing key
                // with a loss of zero, and the comparison would then report a wrong number instead
                // of a missing prediction.
                ASSERT_TRUE(ours.count(at)) << key << " " << at.first << "/" << at.second;
                // The reference computes in single precision.
                EXPECT_NEAR(ours[at], fields.at(2).asDouble(), 1e-4 + 1e-4 * ours[at])
                    << key << " " << at.first << "/" << at.second;
            }
        }
        const MemoryFit::Weights fitted = MemoryFit::fit(histories);
        const double fittedLoss = MemoryFit::logLoss(fitted, histories);
        // The fit may be up to 2% worse than the reference, as two optimizers need not stop at the
        // same point. Against the defaults it has to be strictly better.
        EXPECT_LE(fittedLoss, 1.02 * MemoryFit::logLoss(reference, histories));
        EXPECT_LT(fittedLoss, MemoryFit::logLoss(MemoryModel::defaultWeights(), histories));
        expectWithinBounds(fitted);
    }
}

TEST(MemoryFitTest, RecoversTheMemoryOfThePlayerWhoseAnswersItReads) {
    // A player who forgets within a day or two, far from the defaults.
    const MemoryModel::Weights truth = {0.15, 0.3,  0.45, 2,   6.8, 0.6, 2.2, 0.02, 1.2, 0.25, 1.1,
                                        1.6,  0.08, 0.35, 1.6, 0.5, 2,   0.5, 0.2,  0.1, 0.35};
    const MemoryFit::Weights fitted = MemoryFit::fit(simulatedHistories(truth, 300, 7));
    // What decides when a flag just met comes back: the recall a day after a first right answer
    // (0.82 for this player, 0.95 with the defaults).
    const auto dayAfterFirstRight = [](const MemoryModel::Weights& weights) {
        // The second argument matches the one in simulatedHistories, so the recall is worked out
        // under the same rules that produced the answers.
        const MemoryModel model(weights, true);
        return model.retrievability(model.next({}, 0, Recall::Good), 1);
    };
    EXPECT_NEAR(dayAfterFirstRight(fitted), dayAfterFirstRight(truth), 0.04);
    // On new histories of the same player the fitted model predicts about as well as the truth,
    // and better than the defaults.
    const std::vector<ReviewHistory> unseen = simulatedHistories(truth, 400, 8);
    // Even the true weights leave a loss above zero, because the answers are drawn by chance. The
    // fit is therefore measured relative to this value.
    const double best = MemoryFit::logLoss(truth, unseen);
    EXPECT_LE(MemoryFit::logLoss(fitted, unseen), 1.02 * best);
    EXPECT_LT(MemoryFit::logLoss(fitted, unseen),
              MemoryFit::logLoss(MemoryModel::defaultWeights(), unseen));
}

TEST(MemoryFitTest, ShortOrOddHistoriesLeaveTheParametersValidAndNearTheDefaults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<const char*, std::vector<ReviewHistory>>> cases = {
        {"none", {}},
        {"first answers only", {{{0, Recall::Good}}, {{0, Recall::Again}}}},
        {"same day only", {{{0, Recall::Again}, {0, Recall::Good}, {0, Recall::Good}}}},
        {"one item", {{{0, Recall::Good}, {1, Recall::Good}}}},
        {"every answer wrong",
         std::vector<ReviewHistory>(5,
                                    {{0, Recall::Again}, {1, Recall::Again}, {3, Recall::Again}})},
        {"every answer right after years",
         std::vector<ReviewHistory>(5,
                                    {{0, Recall::Good}, {900, Recall::Good}, {1e9, Recall::Good}})},
        {"damaged gaps and grades",
         {{{0, Recall::Good},
           {nan, Recall::Good},
           {-4, static_cast<Recall>(9)},
           {2, Recall::Again}},
          {{0, static_cast<Recall>(0)}, {std::numeric_limits<double>::infinity(), Recall::Good}}}},
    };
    const MemoryModel::Weights& defaults = MemoryModel::defaultWeights();
    for (const auto& [name, histories] : cases) {
        SCOPED_TRACE(name);
        const MemoryFit::Weights fitted = MemoryFit::fit(histories);
        expectWithinBounds(fitted);
        // This also covers a loss over no items at all, where a plain mean would be 0/0, and a
        // loss over NaN and infinite gaps.
        EXPECT_TRUE(std::isfinite(MemoryFit::logLoss(fitted, histories)));
        // So few answers move no parameter far: the first stability of a right answer stays
        // within a factor of three of the default.
        EXPECT_GT(fitted[2], defaults[2] / 3);
        EXPECT_LT(fitted[2], defaults[2] * 3);
    }
}

}  // namespace
