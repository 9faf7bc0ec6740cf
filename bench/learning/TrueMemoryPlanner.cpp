#include "bench/learning/TrueMemoryPlanner.h"

#include <cmath>

#include "bench/learning/SimulatedPlayer.h"

TrueMemoryPlanner::TrueMemoryPlanner(const std::vector<DataEntry*>& pool, const SimulatedPlayer& player)
    : pool_(pool), player_(player), asked_(pool.size(), false) {}

DataEntry* TrueMemoryPlanner::leastKnown(double day, bool onlyBelowTarget) const {
    // What counts is the next day's start, when the benchmark measures.
    const double nextDay = std::floor(day) + 1;
    DataEntry* found = nullptr;
    double lowest = onlyBelowTarget ? kTarget : 2;
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        if (!asked_[i] || pool_[i] == previous_) continue;
        const double known = player_.knows(pool_[i], pool_, nextDay);
        if (known < lowest) {
            lowest = known;
            found = pool_[i];
        }
    }
    return found;
}

DataEntry* TrueMemoryPlanner::nextFlag(double day) {
    if (pool_.empty()) return nullptr;
    DataEntry* next = leastKnown(day, true);
    for (std::size_t i = 0; !next && i < pool_.size(); ++i) {
        if (!asked_[i]) next = pool_[i];
    }
    if (!next) next = leastKnown(day, false);
    // A pool of one flag has nothing else to ask.
    if (!next) next = pool_.front();
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        if (pool_[i] == next) asked_[i] = true;
    }
    previous_ = next;
    return next;
}
