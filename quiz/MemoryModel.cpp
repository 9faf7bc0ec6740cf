#include "quiz/MemoryModel.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds half up at 8 decimals, as the reference implementation does at every step.
double round8(double value) {
    constexpr double kFactor = 1e8;
    return std::floor(value * kFactor + 0.5) / kFactor;
}

double grade(Recall recall) { return static_cast<double>(recall); }

}  // namespace

const MemoryModel::Weights& MemoryModel::defaultWeights() {
    static const Weights weights = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                    0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                    1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    return weights;
}

MemoryModel::MemoryModel(const Weights& weights, bool sameDayReviews)
    : w_(weights), sameDayReviews_(sameDayReviews), decay_(-weights[20]) {
    // Chosen so that recall is exactly 90 % after `stability` days.
    factor_ = round8(std::exp(std::log(0.9) / decay_) - 1);
}

double MemoryModel::curve(double elapsedDays, double stability) const {
    return round8(std::pow(1 + factor_ * elapsedDays / stability, decay_));
}

double MemoryModel::retrievability(const MemoryState& state, double elapsedDays) const {
    if (state.stability <= 0) return 1;
    return curve(std::max(0.0, elapsedDays), state.stability);
}

int MemoryModel::intervalDays(double stability, double retention) const {
    retention = std::clamp(retention, 0.01, 1.0);
    const double days = stability / factor_ * (std::pow(retention, 1 / decay_) - 1);
    return std::max(static_cast<int>(std::floor(days + 0.5)), 1);
}

double MemoryModel::initialDifficulty(Recall recall) const {
    return round8(w_[4] - std::exp((grade(recall) - 1) * w_[5]) + 1);
}

double MemoryModel::nextDifficulty(double difficulty, Recall recall) const {
    const double delta = -w_[6] * (grade(recall) - 3);
    // Linear damping: the closer to 10, the smaller the step.
    const double damped = difficulty + round8(delta * (10 - difficulty) / 9);
    // Mean reversion towards the difficulty of a first "easy".
    const double reverted = round8(w_[7] * initialDifficulty(Recall::Easy) + (1 - w_[7]) * damped);
    return std::clamp(reverted, 1.0, 10.0);
}

double MemoryModel::recallStability(const MemoryState& state, double r, Recall recall) const {
    const double hardPenalty = recall == Recall::Hard ? w_[15] : 1;
    const double easyBonus = recall == Recall::Easy ? w_[16] : 1;
    const double s = state.stability;
    const double grown = s * (1 + std::exp(w_[8]) * (11 - state.difficulty) * std::pow(s, -w_[9]) *
                                      (std::exp((1 - r) * w_[10]) - 1) * hardPenalty * easyBonus);
    return round8(std::clamp(grown, kMinStability, kMaxStability));
}

double MemoryModel::forgetStability(const MemoryState& state, double r) const {
    const double s = w_[11] * std::pow(state.difficulty, -w_[12]) *
                     (std::pow(state.stability + 1, w_[13]) - 1) * std::exp((1 - r) * w_[14]);
    return round8(std::clamp(s, kMinStability, kMaxStability));
}

double MemoryModel::shortTermStability(double stability, Recall recall) const {
    double growth = std::pow(stability, -w_[19]) * std::exp(w_[17] * (grade(recall) - 3 + w_[18]));
    if (recall >= Recall::Hard) growth = std::max(growth, 1.0);
    return round8(std::clamp(stability * growth, kMinStability, kMaxStability));
}

MemoryState MemoryModel::next(const MemoryState& state, double elapsedDays, Recall recall) const {
    if (state.isNew()) {
        return {std::clamp(w_[static_cast<int>(recall) - 1], kMinStability, kMaxStability),
                std::clamp(initialDifficulty(recall), 1.0, 10.0)};
    }
    // A damaged state (from an edited file) restarts from the smallest valid one.
    const MemoryState valid{std::max(state.stability, kMinStability),
                            std::max(state.difficulty, 1.0)};
    elapsedDays = std::max(0.0, elapsedDays);
    const double r = curve(elapsedDays, valid.stability);
    double stability = 0;
    if (elapsedDays == 0 && sameDayReviews_) {
        stability = shortTermStability(valid.stability, recall);
    } else if (recall == Recall::Again) {
        const double floor =
            sameDayReviews_ ? valid.stability / std::exp(w_[17] * w_[18]) : valid.stability;
        stability = std::clamp(round8(floor), kMinStability, forgetStability(valid, r));
    } else {
        stability = recallStability(valid, r, recall);
    }
    return {stability, nextDifficulty(valid.difficulty, recall)};
}
