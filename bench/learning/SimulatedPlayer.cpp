/*
 * Plays a simulated learner through quiz questions. Each answer first draws whether the flag is
 * recalled, then picks among the offered names until the right one is hit, and only then updates
 * the memory of that flag and how well it is told apart from its look-alikes. The chance queries
 * read this state without changing it or drawing random numbers. One generator feeds every draw,
 * so results depend on the seed and on the order of calls.
 */
#include "bench/learning/SimulatedPlayer.h"

#include <algorithm>
#include <cmath>

#include "quiz/DataEntry.h"
#include "quiz/LookalikeTable.h"

// The kind is copied, but the look-alike table is held by reference and must outlive the player.
SimulatedPlayer::SimulatedPlayer(const Kind& kind, const LookalikeTable& lookalikes, unsigned seed)
    : kind_(kind), lookalikes_(lookalikes), random_(seed) {}

double SimulatedPlayer::recall(const DataEntry* flag, double day) const {
    const auto found = memory_.find(flag);
    // A flag not yet learnt has no memory to decay, so its chance is 0.
    if (found == memory_.end() || found->second.stability <= 0) return 0;
    // With a stability of 2 days and 4 days elapsed this is 2, giving about 0.14 exponentially and
    // 0.33 hyperbolically.
    const double elapsed = (day - found->second.lastSeen) / found->second.stability;
    return kind_.hyperbolic ? 1 / (1 + elapsed) : std::exp(-elapsed);
}

double SimulatedPlayer::ease(const DataEntry* flag) {
    const auto found = ease_.find(flag);
    if (found != ease_.end()) return found->second;
    const double factor =
        std::exp(kind_.difficultySpread * std::normal_distribution<double>(0, 1)(random_));
    // Kept so that a flag's difficulty stays the same for the player's whole life.
    ease_[flag] = factor;
    return factor;
}

namespace {

// The smaller id goes first, so both orders share one key: 7 and 3 give 300007. Ids must be from 0
// to 99999 to keep keys distinct.
long long pairKey(int a, int b) {
    return static_cast<long long>(std::min(a, b)) * 100000 + std::max(a, b);
}

}  // namespace

double SimulatedPlayer::mistake(const DataEntry* flag, const DataEntry* other) const {
    const auto told = told_.find(pairKey(flag->getId(), other->getId()));
    const double apart = told == told_.end() ? 0 : told->second;
    return kind_.confusion * likeness(flag, other) * (1 - apart);
}

double SimulatedPlayer::knows(const DataEntry* flag, const std::vector<DataEntry*>& pool,
                              double day) const {
    double chance = recall(flag, day);
    for (const LookalikeTable::Neighbour& n : lookalikes_.lookalikesOf(flag->getId())) {
        for (const DataEntry* other : pool) {
            if (other->getId() == n.id) chance *= 1 - mistake(flag, other);
        }
    }
    return chance;
}

double SimulatedPlayer::meanKnown(const std::vector<DataEntry*>& pool, double day) const {
    double sum = 0;
    for (const DataEntry* flag : pool) sum += knows(flag, pool, day);
    return pool.empty() ? 0 : sum / static_cast<double>(pool.size());
}

void SimulatedPlayer::compare(const DataEntry* flag, const std::vector<DataEntry*>& answers) {
    // Seeing the answer next to a look-alike teaches the difference.
    constexpr double kLearnt = 0.5;
    for (const DataEntry* other : answers) {
        if (other == flag || likeness(flag, other) <= 0) continue;
        double& apart = told_[pairKey(flag->getId(), other->getId())];
        // Closes half of the remaining gap at each showing: 0, 0.5, 0.75, 0.875.
        apart += (1 - apart) * kLearnt;
    }
}

double SimulatedPlayer::likeness(const DataEntry* a, const DataEntry* b) const {
    // Distances of about 6 (Chad, Romania) give 0.7, 11 (Australia, New Zealand) 0.54, 49
    // (Thailand, Costa Rica) 0.06, and the median distance to a flag's nearest look-alike (48)
    // 0.07.
    constexpr double kLikenessScale = 18;
    for (const LookalikeTable::Neighbour& n : lookalikes_.lookalikesOf(a->getId())) {
        if (n.id == b->getId()) return std::exp(-n.distance / kLikenessScale);
    }
    // A neighbour may be listed on one side only, so the other flag's list is tried too.
    for (const LookalikeTable::Neighbour& n : lookalikes_.lookalikesOf(b->getId())) {
        if (n.id == a->getId()) return std::exp(-n.distance / kLikenessScale);
    }
    return 0;
}

DataEntry* SimulatedPlayer::pick(DataEntry* flag, const std::vector<DataEntry*>& answers,
                                 double day, bool recalled) {
    if (recalled) {
        for (DataEntry* other : answers) {
            if (other != flag && uniform() < mistake(flag, other)) return other;
        }
        return flag;
    }
    // Both kinds of guess need the flag among the answers: it is never ruled out, so the
    // candidates cannot run empty.
    if (kind_.hyperbolic) {
        // Elimination: an answer whose own flag the player recalls is not this one.
        std::vector<DataEntry*> left;
        for (DataEntry* option : answers) {
            if (option == flag || uniform() >= recall(option, day)) left.push_back(option);
        }
        // The modulo keeps the index in range should the product round up to the size.
        return left[static_cast<std::size_t>(uniform() * static_cast<double>(left.size())) %
                    left.size()];
    }
    // A guess: names of flags the player knows (and that do not look like this one) are ruled
    // out, look-alikes pull.
    std::vector<std::pair<DataEntry*, double>> weights;
    double total = 0;
    for (DataEntry* option : answers) {
        double weight = 1;
        if (option != flag) {
            const double like = likeness(flag, option);
            if (uniform() < recall(option, day) * (1 - like)) continue;
            weight += kind_.attraction * like;
        }
        weights.emplace_back(option, weight);
        total += weight;
    }
    // With weights 1 and 2.5, a draw of 2 leaves 1 after the first and falls below 0 at the
    // second, which is chosen.
    double at = uniform() * total;
    for (const auto& [option, weight] : weights) {
        if ((at -= weight) <= 0) return option;
    }
    // Reached only if rounding leaves a small remainder after the last weight.
    return weights.back().first;
}

void SimulatedPlayer::learn(DataEntry* flag, double day, bool recalled, double recallBefore) {
    Memory& memory = memory_[flag];
    const double first = kind_.firstStability * ease(flag);
    if (memory.stability <= 0) {
        memory.stability = first;
    } else if (recalled) {
        // The spacing effect: a recall that was hard (low chance) strengthens most.
        memory.stability *= 1 + kind_.growth * (1.5 - recallBefore);
    } else {
        // A lapse never leaves less than a first showing would: with a first stability of 2 and a
        // lapse of 0.25, 20 days become 5, but 4 become 2.
        memory.stability = std::max(first, memory.stability * kind_.lapse);
    }
    memory.lastSeen = day;
}

bool SimulatedPlayer::answer(DataEntry* flag, const std::vector<DataEntry*>& answers, double day,
                             DataEntry*& chosenWrong) {
    chosenWrong = nullptr;
    // Taken before learning, which overwrites the stability and the day it is computed from.
    const double before = recall(flag, day);
    const bool recalled = uniform() < before;
    std::vector<DataEntry*> left = answers;
    bool firstRight = true;
    while (!left.empty()) {
        // After one wrong pick the rest are guesses, even if the flag was recalled.
        DataEntry* chosen = pick(flag, left, day, recalled && firstRight);
        if (chosen == flag) break;
        if (firstRight) chosenWrong = chosen;
        firstRight = false;
        left.erase(std::remove(left.begin(), left.end(), chosen), left.end());
    }
    // The right name is shown either way; a wrong first pick counts as a lapse.
    learn(flag, day, recalled && firstRight, before);
    compare(flag, answers);
    return firstRight;
}
