/*
 * Wraps the memory formulas, run on plain doubles with the reference rounding, in a model that is
 * fixed once constructed. Elapsed days and stability are bounded before they reach the curve,
 * which divides by the stability and would exceed 1 for negative days.
 */
#include "quiz/MemoryModel.h"

#include <algorithm>
#include <cmath>

const MemoryModel::Weights& MemoryModel::defaultWeights() {
    static const Weights weights = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                    0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                    1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    return weights;
}

MemoryModel::MemoryModel(const Weights& weights, bool sameDayReviews)
    : w_(weights), formulas_(weights, sameDayReviews) {}

double MemoryModel::retrievability(const MemoryState& state, double elapsedDays) const {
    if (state.stability <= 0) return 1;
    return formulas_.curve(std::max(0.0, elapsedDays), state.stability);
}

int MemoryModel::intervalDays(double stability, double retention) const {
    retention = std::clamp(retention, 0.01, 1.0);
    // The forgetting curve solved for the days. At retention 0.9 the bracket equals the factor, so
    // the interval is the stability itself: 8.2956 days round to 8, while 0.3 rounds to 0 and is
    // raised to 1.
    const double days =
        stability / formulas_.factor() * (std::pow(retention, 1 / formulas_.decay()) - 1);
    return std::max(static_cast<int>(std::floor(days + 0.5)), 1);
}

MemoryState MemoryModel::next(const MemoryState& state, double elapsedDays, Recall recall) const {
    const int grade = static_cast<int>(recall);
    // Both values must be 0 to start afresh; elapsedDays is then ignored.
    if (state.isNew()) {
        const Formulas::State first = formulas_.first(grade);
        return {first.stability, first.difficulty};
    }
    // A damaged state (from an edited file) restarts from the smallest valid one.
    const Formulas::State valid{std::max(state.stability, kMinStability),
                                std::max(state.difficulty, 1.0)};
    const Formulas::State after = formulas_.next(valid, std::max(0.0, elapsedDays), grade);
    return {after.stability, after.difficulty};
}
