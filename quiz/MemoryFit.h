#pragma once

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

#include "quiz/MemoryModel.h"

// One review of a flag as the fit reads it: the whole days since the previous review of the
// same flag (0 for the first and for a second review on one day), and the answer.
struct LoggedReview {
    double elapsedDays = 0;
    Recall recall = Recall::Good;
};
// Every review of one flag, the first one first.
using ReviewHistory = std::vector<LoggedReview>;

// Fits the memory model's 21 parameters to one player's review histories the way the model's
// own optimizer does: the mean log loss of the recall the model predicts for every review a day
// or more after the previous one (its items), minimised by Adam's method within the optimizer's
// bounds of each parameter. A small pull towards the default parameters, which fades as the
// items grow, keeps parameters the histories say little about from drifting.
class MemoryFit {
  public:
    using Weights = MemoryModel::Weights;

    // The lowest and highest value of every parameter (with same-day reviews).
    static const std::array<std::pair<double, double>, MemoryModel::kWeightCount>& bounds();

    // The items of the histories: reviews a day or more after the previous one.
    [[nodiscard]] static std::size_t itemCount(const std::vector<ReviewHistory>& histories);

    // What the model with `weights` predicts for each item, in the order of the histories.
    struct Prediction {
        double recall;        // the predicted chance of recall
        bool recalled;        // the answer was not "again"
        std::size_t history;  // where the item is: the history's index
        std::size_t review;   // and the review's index in it
    };
    [[nodiscard]] static std::vector<Prediction> predictions(
        const Weights& weights, const std::vector<ReviewHistory>& histories);
    // The mean log loss over the items (0 when there are none).
    [[nodiscard]] static double logLoss(const Weights& weights,
                                        const std::vector<ReviewHistory>& histories);

    struct Options {
        // From the defaults, 100 steps reach the loss of 300 within a few parts in 10,000.
        int iterations = 100;
        double learningRate = 0.04;
        // The weight of the pull towards the defaults, as many items' worth of loss.
        double pull = 1;
        // Set from another thread, ends the fit after the step it is in (the parameters so far).
        const std::atomic<bool>* stop = nullptr;
    };
    // A fit that starts from earlier fitted parameters, the histories grown by a tenth or so
    // since: they are near the best already, and a few small steps reach it.
    [[nodiscard]] static Options refitOptions() {
        Options options;
        options.iterations = 20;
        options.learningRate = 0.01;
        return options;
    }
    // The parameters that fit `histories` best, starting from `start`.
    [[nodiscard]] static Weights fit(const std::vector<ReviewHistory>& histories,
                                     const Weights& start, const Options& options);
    [[nodiscard]] static Weights fit(const std::vector<ReviewHistory>& histories,
                                     const Weights& start = MemoryModel::defaultWeights()) {
        return fit(histories, start, Options{});
    }
};
