#include "quiz/MemoryFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "quiz/DualNumber.h"
#include "quiz/MemoryFormulas.h"

namespace {

constexpr std::size_t kCount = MemoryModel::kWeightCount;
using Dual = DualNumber<kCount>;

// How far each parameter typically lies from its default across players: the scale of the pull
// towards the defaults. The first four, the stabilities after a first answer, vary by factors
// from player to player: their pull acts on their logarithms, and their spread is one of those.
constexpr std::size_t kFirstStabilities = 4;
constexpr std::array<double, kCount> kSpread = {1,    1,    1,    1,    0.57, 0.28, 0.6,
                                                0.12, 0.39, 0.18, 0.33, 0.3,  0.09, 0.16,
                                                0.57, 0.25, 1.03, 0.31, 0.32, 0.14, 0.27};

// The slope of the pull on parameter `i` at `value`: that of ((value - default) / spread)^2, on
// the logarithms for the first stabilities.
double pullSlope(std::size_t i, double value, double fallback) {
    const double spread2 = kSpread[i] * kSpread[i];
    if (i < kFirstStabilities) return 2 * std::log(value / fallback) / (spread2 * value);
    return 2 * (value - fallback) / spread2;
}

// Gaps beyond a century say no more than a century.
constexpr double kMaxGapDays = 36500;

// Predicted recall is kept off 0 and 1 so that the loss stays finite.
constexpr double kRecallMargin = 1e-7;

template <class T>
T clampedRecall(const T& recall) {
    if (recall < T(kRecallMargin)) return T(kRecallMargin);
    if (recall > T(1 - kRecallMargin)) return T(1 - kRecallMargin);
    return recall;
}

// Runs `formulas` through every history, calling `item(recall, recalled, history, review)` for
// each item.
template <class T, class Item>
void replay(const MemoryFormulas<T, ExactRounding>& formulas,
            const std::vector<ReviewHistory>& histories, Item&& item) {
    using State = typename MemoryFormulas<T, ExactRounding>::State;
    for (std::size_t h = 0; h < histories.size(); ++h) {
        const ReviewHistory& history = histories[h];
        State state{};
        for (std::size_t i = 0; i < history.size(); ++i) {
            // Grades and gaps may come from a file: kept within what the formulas take.
            const int grade = std::clamp(static_cast<int>(history[i].recall), 1, 4);
            if (i == 0) {
                state = formulas.first(grade);
                continue;
            }
            const double gap = history[i].elapsedDays;
            const double elapsed = std::isfinite(gap) ? std::clamp(gap, 0.0, kMaxGapDays) : 0;
            if (elapsed > 0) item(formulas.curve(elapsed, state.stability), grade > 1, h, i);
            state = formulas.next(state, elapsed, grade);
        }
    }
}

template <class T>
T itemLoss(const T& recall, bool recalled) {
    using std::log;
    const T p = clampedRecall(recall);
    return recalled ? -log(p) : -log(T(1) - p);
}

}  // namespace

const std::array<std::pair<double, double>, kCount>& MemoryFit::bounds() {
    constexpr double kMin = MemoryModel::kMinStability;
    static const std::array<std::pair<double, double>, kCount> limits = {{
        {kMin, 100},   {kMin, 100},   {kMin, 100}, {kMin, 100}, {1, 10},      {0.001, 4},
        {0.001, 4},    {0.001, 0.75}, {0, 4.5},    {0, 0.8},    {0.001, 3.5}, {0.001, 5},
        {0.001, 0.25}, {0.001, 0.9},  {0, 4},      {0, 1},      {1, 6},       {0, 2},
        {0, 2},        {0.01, 0.8},   {0.1, 0.8},
    }};
    return limits;
}

std::size_t MemoryFit::itemCount(const std::vector<ReviewHistory>& histories) {
    std::size_t count = 0;
    for (const ReviewHistory& history : histories) {
        for (std::size_t i = 1; i < history.size(); ++i) {
            if (history[i].elapsedDays > 0) ++count;
        }
    }
    return count;
}

std::vector<MemoryFit::Prediction> MemoryFit::predictions(
    const Weights& weights, const std::vector<ReviewHistory>& histories) {
    std::vector<Prediction> found;
    const MemoryFormulas<double, ExactRounding> formulas(weights, true);
    replay(formulas, histories,
           [&](double recall, bool recalled, std::size_t history, std::size_t review) {
               found.push_back({recall, recalled, history, review});
           });
    return found;
}

double MemoryFit::logLoss(const Weights& weights, const std::vector<ReviewHistory>& histories) {
    double sum = 0;
    std::size_t count = 0;
    const MemoryFormulas<double, ExactRounding> formulas(weights, true);
    replay(formulas, histories, [&](double recall, bool recalled, std::size_t, std::size_t) {
        sum += itemLoss(recall, recalled);
        ++count;
    });
    return count ? sum / static_cast<double>(count) : 0;
}

MemoryFit::Weights MemoryFit::fit(const std::vector<ReviewHistory>& histories, const Weights& start,
                                  const Options& options) {
    const std::size_t items = itemCount(histories);
    Weights w = start;
    for (std::size_t i = 0; i < kCount; ++i)
        w[i] = std::clamp(w[i], bounds()[i].first, bounds()[i].second);
    if (items == 0 || options.iterations <= 0) return w;
    const double n = static_cast<double>(items);
    const Weights& defaults = MemoryModel::defaultWeights();
    // Adam's moments of the gradient.
    std::array<double, kCount> mean{};
    std::array<double, kCount> square{};
    constexpr double kBeta1 = 0.9;
    constexpr double kBeta2 = 0.999;
    constexpr double kEpsilon = 1e-8;
    for (int step = 1; step <= options.iterations; ++step) {
        if (options.stop && options.stop->load(std::memory_order_relaxed)) break;
        std::array<Dual, kCount> dw;
        for (std::size_t i = 0; i < kCount; ++i) dw[i] = Dual::input(w[i], i);
        const MemoryFormulas<Dual, ExactRounding> formulas(dw, true);
        Dual loss(0);
        replay(formulas, histories,
               [&](const Dual& recall, bool recalled, std::size_t, std::size_t) {
                   loss += itemLoss(recall, recalled);
               });
        // Cosine annealing of the step size, as the optimizer does over its epochs.
        const double progress = static_cast<double>(step - 1) / options.iterations;
        const double rate =
            options.learningRate * 0.5 * (1 + std::cos(std::numbers::pi * progress));
        // A history the formulas cannot follow (an overflow) ends the fit where it stands.
        if (!std::isfinite(loss.value) ||
            !std::all_of(loss.slope.begin(), loss.slope.end(),
                         [](double slope) { return std::isfinite(slope); }))
            break;
        for (std::size_t i = 0; i < kCount; ++i) {
            const double pull = options.pull * pullSlope(i, w[i], defaults[i]);
            const double gradient = (loss.slope[i] + pull) / n;
            mean[i] = kBeta1 * mean[i] + (1 - kBeta1) * gradient;
            square[i] = kBeta2 * square[i] + (1 - kBeta2) * gradient * gradient;
            const double meanHat = mean[i] / (1 - std::pow(kBeta1, step));
            const double squareHat = square[i] / (1 - std::pow(kBeta2, step));
            w[i] -= rate * meanHat / (std::sqrt(squareHat) + kEpsilon);
            w[i] = std::clamp(w[i], bounds()[i].first, bounds()[i].second);
        }
    }
    return w;
}
