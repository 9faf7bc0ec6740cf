#pragma once

#include <array>

#include "quiz/MemoryFormulas.h"

// How well the player remembers one flag: the stability is the number of days after which the
// chance of recalling it has fallen to 90 %, the difficulty (1 to 10) how slowly it grows. A
// flag never reviewed has both at 0.
struct MemoryState {
    double stability = 0;
    double difficulty = 0;

    [[nodiscard]] bool isNew() const { return stability == 0 && difficulty == 0; }
    bool operator==(const MemoryState&) const = default;
};

// The answer to one review, as the memory model grades it.
enum class Recall : int { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// The open FSRS-6 memory model with its published default parameters: the forgetting curve, the
// memory state after a review, and the interval after which recall falls to a target. Values
// are rounded to 8 decimals at the same steps as the reference implementation, so that the
// test vectors it generated match exactly.
class MemoryModel {
  public:
    static constexpr std::size_t kWeightCount = 21;
    using Weights = std::array<double, kWeightCount>;

    static const Weights& defaultWeights();

    // `sameDayReviews`: a second review on the same day moves the stability by the short-term
    // rule instead of the long-term one.
    explicit MemoryModel(const Weights& weights = defaultWeights(), bool sameDayReviews = true);

    // The state after a review `elapsedDays` after the previous one (any value for a new flag).
    [[nodiscard]] MemoryState next(const MemoryState& state, double elapsedDays,
                                   Recall recall) const;
    // The chance of recalling a flag `elapsedDays` after its last review (1 for a new one).
    [[nodiscard]] double retrievability(const MemoryState& state, double elapsedDays) const;
    // Whole days until recall falls to `retention` (at least 1).
    [[nodiscard]] int intervalDays(double stability, double retention) const;

    [[nodiscard]] const Weights& weights() const { return w_; }

    static constexpr double kMinStability = 0.001;
    static constexpr double kMaxStability = 36500;

  private:
    using Formulas = MemoryFormulas<double, ReferenceRounding>;

    Weights w_;
    Formulas formulas_;
};
