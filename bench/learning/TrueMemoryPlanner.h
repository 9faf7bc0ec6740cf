#pragma once

#include <unordered_set>
#include <vector>

class DataEntry;
class SimulatedPlayer;

// The benchmark's yardstick for scheduling: a planner that reads the simulated player's true
// memory, which no real planner can. It asks the flag seen before that the player is least likely
// to know at the start of the next day, while that chance is below the target; otherwise the next
// flag never asked (in the pool's order); otherwise the least known. It sets how far any schedule
// could go with this player, so the review path's figure can be read against it.
class TrueMemoryPlanner {
  public:
    static constexpr double kTarget = 0.9;

    TrueMemoryPlanner(const std::vector<DataEntry*>& pool, const SimulatedPlayer& player);

    // The flag to ask at `day` (days since the start, fractional).
    DataEntry* nextFlag(double day);

  private:
    [[nodiscard]] DataEntry* leastKnown(double day, bool onlyBelowTarget) const;

    const std::vector<DataEntry*>& pool_;
    const SimulatedPlayer& player_;
    std::unordered_set<const DataEntry*> asked_;
    DataEntry* previous_ = nullptr;
};
