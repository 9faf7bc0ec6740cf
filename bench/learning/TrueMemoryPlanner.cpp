/*
 * Picks each question by scanning the pool for the flag with the lowest chance of recall, keeping
 * the set of flags asked and the last one between calls.
 */
#include "bench/learning/TrueMemoryPlanner.h"

#include <cmath>

#include "bench/learning/SimulatedPlayer.h"

// Pool and player are held by reference, so both must outlive the planner.
TrueMemoryPlanner::TrueMemoryPlanner(const std::vector<DataEntry*>& pool,
                                     const SimulatedPlayer& player)
    : pool_(pool), player_(player) {}

DataEntry* TrueMemoryPlanner::leastKnown(double day, bool onlyBelowTarget) const {
    // What counts is the next day's start, when the benchmark measures.
    const double nextDay = std::floor(day) + 1;
    DataEntry* found = nullptr;
    // A chance is at most 1, so starting from 2 admits any candidate, while a flag at exactly
    // kTarget does not count as below it.
    double lowest = onlyBelowTarget ? kTarget : 2;
    for (DataEntry* flag : pool_) {
        if (!asked_.count(flag) || flag == previous_) continue;
        const double known = player_.knows(flag, pool_, nextDay);
        if (known < lowest) {
            lowest = known;
            found = flag;
        }
    }
    return found;
}

DataEntry* TrueMemoryPlanner::nextFlag(double day) {
    if (pool_.empty()) return nullptr;
    DataEntry* next = leastKnown(day, true);
    for (auto it = pool_.begin(); !next && it != pool_.end(); ++it) {
        if (!asked_.count(*it)) next = *it;
    }
    // Reached once every flag has been asked; previous_ stays excluded even if it is the only one
    // below the target.
    if (!next) next = leastKnown(day, false);
    // A pool of one flag has nothing else to ask.
    if (!next) next = pool_.front();
    asked_.insert(next);
    previous_ = next;
    return next;
}
