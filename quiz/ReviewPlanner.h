#pragma once

#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

class DataEntry;
class FlagStatistics;
class LookalikeTable;

// Plans the questions of the review path for a pool of flags (a continent or the whole world):
// which flag to ask next, as the memory model and the player's statistics say, and which wrong
// answers to offer with it. The order of asking:
//   1. a flag answered wrongly in this session, again after a few other questions; and a flag
//      met for the first time and answered right, once more after a few others (a first right
//      answer among four may be a guess: asked again, it is confirmed or caught);
//   2. the flag most likely forgotten by this time tomorrow among those whose recall by then
//      falls below the target (known means still recalled a day later), unless it was asked in
//      the last few questions;
//   3. a new flag, while fewer than a few flags wait to be asked again (the pool's order: the
//      most familiar countries first);
//   4. otherwise the learnt flag with the lowest recall, ahead of its time.
// The wrong answers come from what the player confused the flag with and from its look-alikes
// (those the player has already seen first, so that a pair that looks alike is shown side by
// side once both are known), with one drawn at random, so that the right answer is not simply
// the odd one out.
class ReviewPlanner {
  public:
    using EntryById = std::function<DataEntry*(int id)>;

    // A flag counts as known from this predicted recall on.
    static constexpr double kTargetRecall = 0.9;
    // A flag is asked again once its predicted recall this long from now falls below the
    // target, so that it is still known at the next day's session.
    static constexpr double kDueAheadSeconds = 86400;
    // A flag answered wrongly comes back after this many other questions.
    static constexpr int kRelearnGap = 3;
    // New flags are introduced while fewer than this many wrongly answered flags wait (flags
    // waiting to be confirmed do not count).
    static constexpr int kLearningAtOnce = 3;
    static constexpr int kAnswerCount = 4;

    // `pool` in its order of introduction; `entryById` finds any country (wrong answers may come
    // from other continents); the statistics and the table must outlive the planner.
    ReviewPlanner(std::vector<DataEntry*> pool, const FlagStatistics& statistics,
                  const LookalikeTable& lookalikes, EntryById entryById);

    // The pool of the whole world: the continents' lists (each most familiar first) taken in
    // turn, so that the first flags introduced are the best known of every continent.
    static std::vector<DataEntry*> interleave(const std::vector<std::vector<DataEntry*>>& lists);

    // The flag to ask at `now` (seconds since the epoch); null for an empty pool.
    DataEntry* nextFlag(double now);
    // The answers to offer for `flag`: the flag and kAnswerCount − 1 others, shuffled.
    std::vector<DataEntry*> answersFor(DataEntry* flag) const;
    // Tells the planner how the question about `flag` went (after the statistics recorded it).
    void answered(DataEntry* flag, bool right);

    // The pool's flags the player knows at `now` (FlagStatistics::isKnown with the target).
    [[nodiscard]] int knownCount(double now) const;
    // Up to `count` flags of the pool answered wrongly most often (at least once), worst first.
    [[nodiscard]] std::vector<DataEntry*> hardestFlags(std::size_t count) const;
    [[nodiscard]] const std::vector<DataEntry*>& pool() const { return pool_; }

  private:
    struct Relearning {
        DataEntry* flag;
        int dueAtQuestion;
        // Right at first sight: asked once more to confirm it, not relearnt.
        bool confirming = false;
    };

    [[nodiscard]] DataEntry* dueRelearning();
    [[nodiscard]] DataEntry* mostForgotten(double now, bool onlyBelowTarget) const;
    [[nodiscard]] DataEntry* firstNewFlag() const;
    [[nodiscard]] bool isLearnt(const DataEntry* flag) const;
    [[nodiscard]] bool askedLately(const DataEntry* flag) const;
    [[nodiscard]] bool isRelearning(const DataEntry* flag) const;
    void addWrongAnswer(std::vector<DataEntry*>& answers, DataEntry* candidate) const;

    std::vector<DataEntry*> pool_;
    const FlagStatistics& statistics_;
    const LookalikeTable& lookalikes_;
    EntryById entryById_;
    std::deque<Relearning> relearning_;
    // The question number at which each flag was last asked in this session.
    std::unordered_map<const DataEntry*, int> askedAt_;
    DataEntry* previous_ = nullptr;
    // The last flag asked when it was asked for the first time ever, or null.
    DataEntry* firstSight_ = nullptr;
    int questionNumber_ = 0;
};
