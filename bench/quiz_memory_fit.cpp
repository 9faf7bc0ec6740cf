// The cost of fitting the memory model to a player, as the review screen does when it opens (on
// a worker thread when the fit is large): a full review log (ReviewLog::kMaxEntries answers about
// all 197 flags, each flag asked again after growing intervals, missed now and then), fitted from
// the default parameters the first time and from the last fitted ones later.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "quiz/MemoryFit.h"
#include "quiz/ReviewLog.h"

namespace {

std::vector<ReviewHistory> fullLogHistories() {
    constexpr int kFlags = 197;
    const int reviewsPerFlag = static_cast<int>(ReviewLog::kMaxEntries) / kFlags;
    std::mt19937 random(7);
    std::bernoulli_distribution missed(0.15);
    std::vector<ReviewHistory> histories;
    for (int flag = 0; flag < kFlags; ++flag) {
        ReviewHistory history;
        double interval = 1;
        for (int review = 0; review < reviewsPerFlag; ++review) {
            const bool again = missed(random);
            history.push_back({review == 0 ? 0.0 : interval, again ? Recall::Again : Recall::Good});
            interval = again ? 1 : interval * 1.8;
        }
        histories.push_back(history);
    }
    return histories;
}

// The first fit, from the defaults.
void quiz_memory_fit_full_log(benchmark::State& state) {
    const std::vector<ReviewHistory> histories = fullLogHistories();
    for (auto _ : state) benchmark::DoNotOptimize(MemoryFit::fit(histories));
    state.SetLabel("one first fit of " + std::to_string(MemoryFit::itemCount(histories)) +
                   " items (one call)");
}
BENCHMARK(quiz_memory_fit_full_log)->Unit(benchmark::kMicrosecond)->Iterations(1)->Repetitions(10);

// A later fit: from the parameters fitted when the log held a tenth fewer answers, as the
// statistics fit again once the answers since the last fit reach a tenth of the log.
void quiz_memory_refit_full_log(benchmark::State& state) {
    const std::vector<ReviewHistory> histories = fullLogHistories();
    std::vector<ReviewHistory> earlier = histories;
    for (ReviewHistory& history : earlier) history.resize(history.size() * 9 / 10);
    const MemoryFit::Weights start = MemoryFit::fit(earlier);
    for (auto _ : state)
        benchmark::DoNotOptimize(MemoryFit::fit(histories, start, MemoryFit::refitOptions()));
    state.SetLabel("one later fit of " + std::to_string(MemoryFit::itemCount(histories)) +
                   " items (one call)");
}
BENCHMARK(quiz_memory_refit_full_log)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(10);

}  // namespace

BENCHMARK_MAIN();
