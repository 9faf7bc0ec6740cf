#pragma once

#include <random>
#include <unordered_map>
#include <vector>

class DataEntry;
class LookalikeTable;

// A player of the learning simulation, built on a memory model of its own (not the scheduler's):
// the chance of recalling a flag falls exponentially with time, exp(−t / S); seeing a flag's
// name after a question fixes it for S0 days, a recall grows S (more when it was nearly
// forgotten), a lapse sets it back. Flags that look alike are confused: a recalled flag is still
// mistaken for a look-alike with a chance that grows with their likeness and shrinks as the
// player learns to tell the two apart, which happens when both are offered together and the
// answer is shown; a guess is drawn to look-alikes.
//
// A kind may instead follow a second, independent learner: hyperbolic forgetting (1 + t / S)^-1,
// a difficulty of its own for every flag (its memories last a random factor longer or shorter),
// and guessing by elimination: the answers whose flags it recalls are ruled out, and it picks
// evenly among the rest.
class SimulatedPlayer {
  public:
    struct Kind {
        const char* name;
        double firstStability;        // days a flag is remembered after it was first shown
        double growth;                // how much a recall at low recall chance lengthens the memory
        double lapse;                 // the fraction of the memory kept after a failure
        double confusion;             // chance of mistaking a recalled flag for a twin (likeness 1)
        double attraction;            // extra weight of a look-alike when guessing
        bool hyperbolic = false;      // the second learner (see above)
        double difficultySpread = 0;  // its flags' spread of memory lengths (log scale)
    };

    SimulatedPlayer(const Kind& kind, const LookalikeTable& lookalikes, unsigned seed);

    // Answers a question about `flag` offered with `answers` at `day` (days since the start),
    // trying again after a wrong pick until the right one; true when the first pick was right.
    // `chosenWrong` is set to the first wrong pick, or null.
    bool answer(DataEntry* flag, const std::vector<DataEntry*>& answers, double day,
                DataEntry*& chosenWrong);

    // The true chance of recalling `flag` at `day`.
    [[nodiscard]] double recall(const DataEntry* flag, double day) const;
    // The chance of naming `flag` right at `day` when it is shown among its look-alikes of
    // `pool`: recalled and not mistaken for any of them.
    [[nodiscard]] double knows(const DataEntry* flag, const std::vector<DataEntry*>& pool,
                               double day) const;
    // The mean of `knows` over `pool` at `day`: the share of the flags the player recalls.
    [[nodiscard]] double meanKnown(const std::vector<DataEntry*>& pool, double day) const;

  private:
    struct Memory {
        double stability = 0;
        double lastSeen = 0;
    };

    [[nodiscard]] double likeness(const DataEntry* a, const DataEntry* b) const;
    // How much longer than the kind's own this player's memories of `flag` last.
    [[nodiscard]] double ease(const DataEntry* flag);
    // The chance of mistaking recalled `flag` for `other`.
    [[nodiscard]] double mistake(const DataEntry* flag, const DataEntry* other) const;
    void compare(const DataEntry* flag, const std::vector<DataEntry*>& answers);
    DataEntry* pick(DataEntry* flag, const std::vector<DataEntry*>& answers, double day,
                    bool recalled);
    void learn(DataEntry* flag, double day, bool recalled, double recallBefore);
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }

    Kind kind_;
    const LookalikeTable& lookalikes_;
    std::mt19937 random_;
    std::unordered_map<const DataEntry*, Memory> memory_;
    std::unordered_map<const DataEntry*, double> ease_;
    // How well the player tells two look-alikes apart (0 to 1), by the pair of ids.
    std::unordered_map<long long, double> told_;
};
