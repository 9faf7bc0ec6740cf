#pragma once

#include <array>
#include <cmath>

#include "quiz/DualNumber.h"

// The formulas of the FSRS-6 memory model on any kind of number: plain doubles for the game's
// schedule, numbers that carry derivatives for fitting the parameters to a player. `Rounding`
// rounds the intermediate values where the reference implementation does (the game's model, so
// that the reference's test vectors match) or leaves them alone (the fit, whose gradients must
// stay smooth). The states and parameters are as in MemoryModel.
template <class T, class Rounding>
class MemoryFormulas {
  public:
    static constexpr std::size_t kWeightCount = 21;
    using Weights = std::array<T, kWeightCount>;

    struct State {
        T stability;
        T difficulty;
    };

    static constexpr double kMinStability = 0.001;
    static constexpr double kMaxStability = 36500;

    MemoryFormulas(const Weights& weights, bool sameDayReviews)
        : w_(weights), sameDayReviews_(sameDayReviews), decay_(-weights[20]) {
        using std::exp;
        using std::log;
        // Chosen so that recall is exactly 90 % after `stability` days.
        factor_ = round(exp(log(T(0.9)) / decay_) - T(1));
    }

    // The chance of recall `elapsedDays` after the last review.
    [[nodiscard]] T curve(double elapsedDays, const T& stability) const {
        using std::pow;
        return round(pow(T(1) + factor_ * T(elapsedDays) / stability, decay_));
    }

    [[nodiscard]] const T& factor() const { return factor_; }
    [[nodiscard]] const T& decay() const { return decay_; }

    // The state after the first review of a flag.
    [[nodiscard]] State first(int grade) const {
        return {clamp(w_[grade - 1], T(kMinStability), T(kMaxStability)),
                clamp(initialDifficulty(grade), T(1), T(10))};
    }

    // The state after a review `elapsedDays` (whole days) after the previous one; `state` valid.
    [[nodiscard]] State next(const State& state, double elapsedDays, int grade) const {
        const T r = curve(elapsedDays, state.stability);
        T stability;
        if (elapsedDays == 0 && sameDayReviews_) {
            stability = shortTermStability(state.stability, grade);
        } else if (grade == 1) {
            using std::exp;
            const T floor =
                sameDayReviews_ ? state.stability / exp(w_[17] * w_[18]) : state.stability;
            stability = clamp(round(floor), T(kMinStability), forgetStability(state, r));
        } else {
            stability = recallStability(state, r, grade);
        }
        return {stability, nextDifficulty(state.difficulty, grade)};
    }

  private:
    static T round(const T& value) { return Rounding::round(value); }

    // Bounds by value; a bound reached has no slope.
    static T clamp(const T& value, const T& low, const T& high) {
        if (value < low) return low;
        if (high < value) return high;
        return value;
    }

    [[nodiscard]] T initialDifficulty(int grade) const {
        using std::exp;
        return round(w_[4] - exp(T(grade - 1) * w_[5]) + T(1));
    }

    [[nodiscard]] T nextDifficulty(const T& difficulty, int grade) const {
        const T delta = -w_[6] * T(grade - 3);
        // Linear damping: the closer to 10, the smaller the step.
        const T damped = difficulty + round(delta * (T(10) - difficulty) / T(9));
        // Mean reversion towards the difficulty of a first "easy".
        const T reverted = round(w_[7] * initialDifficulty(4) + (T(1) - w_[7]) * damped);
        return clamp(reverted, T(1), T(10));
    }

    [[nodiscard]] T recallStability(const State& state, const T& r, int grade) const {
        using std::exp;
        using std::pow;
        const T hardPenalty = grade == 2 ? w_[15] : T(1);
        const T easyBonus = grade == 4 ? w_[16] : T(1);
        const T& s = state.stability;
        const T grown =
            s * (T(1) + exp(w_[8]) * (T(11) - state.difficulty) * pow(s, -w_[9]) *
                            (exp((T(1) - r) * w_[10]) - T(1)) * hardPenalty * easyBonus);
        return round(clamp(grown, T(kMinStability), T(kMaxStability)));
    }

    [[nodiscard]] T forgetStability(const State& state, const T& r) const {
        using std::exp;
        using std::pow;
        const T s = w_[11] * pow(state.difficulty, -w_[12]) *
                    (pow(state.stability + T(1), w_[13]) - T(1)) * exp((T(1) - r) * w_[14]);
        return round(clamp(s, T(kMinStability), T(kMaxStability)));
    }

    [[nodiscard]] T shortTermStability(const T& stability, int grade) const {
        using std::exp;
        using std::pow;
        T growth = pow(stability, -w_[19]) * exp(w_[17] * (T(grade - 3) + w_[18]));
        if (grade >= 2 && growth < T(1)) growth = T(1);
        return round(clamp(stability * growth, T(kMinStability), T(kMaxStability)));
    }

    Weights w_;
    bool sameDayReviews_;
    T decay_;
    T factor_;
};

// Rounds half up at 8 decimals, as the reference implementation does at every step.
struct ReferenceRounding {
    static double round(double value) {
        constexpr double kFactor = 1e8;
        return std::floor(value * kFactor + 0.5) / kFactor;
    }
};

// No rounding: the fit's formulas.
struct ExactRounding {
    template <class T>
    static T round(const T& value) {
        return value;
    }
};
