/*
 * Chooses the next flag of a quiz session and the answers shown with it. Each round runs nextFlag,
 * answersFor, then answered: nextFlag advances the question number and notes whether the flag is
 * new, and answered uses both to queue the flag for another turn. All spacing is measured in
 * question numbers, not in time; the clock matters only for the predicted recall. What the player
 * has learnt is read from the statistics, which this code never changes.
 */
#include "quiz/ReviewPlanner.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "quiz/DataEntry.h"
#include "quiz/FlagStatistics.h"
#include "quiz/LookalikeTable.h"

namespace {

bool contains(const std::vector<DataEntry*>& entries, const DataEntry* entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

}  // namespace

ReviewPlanner::ReviewPlanner(std::vector<DataEntry*> pool, const FlagStatistics& statistics,
                             const LookalikeTable& lookalikes, EntryById entryById)
    : pool_(std::move(pool)),
      statistics_(statistics),
      lookalikes_(lookalikes),
      entryById_(std::move(entryById)) {
    // The other methods dereference the pool's flags without a check, so nulls must go here.
    pool_.erase(std::remove(pool_.begin(), pool_.end(), nullptr), pool_.end());
}

bool ReviewPlanner::isLearnt(const DataEntry* flag) const {
    const FlagStatistics::Record* record = statistics_.recordOf(flag->getId());
    return record && !record->memory.isNew();
}

bool ReviewPlanner::askedLately(const DataEntry* flag) const {
    const auto found = askedAt_.find(flag);
    // With a gap of 3, a flag asked at question 5 counts as asked lately up to question 8 and is
    // free again at 9.
    return found != askedAt_.end() && questionNumber_ - found->second <= kRelearnGap;
}

bool ReviewPlanner::isRelearning(const DataEntry* flag) const {
    return std::any_of(relearning_.begin(), relearning_.end(),
                       [flag](const Relearning& r) { return r.flag == flag; });
}

DataEntry* ReviewPlanner::dueRelearning() {
    // Entries are appended with a fixed delay, so the queue is in order of due question and the
    // first match has waited longest.
    for (auto it = relearning_.begin(); it != relearning_.end(); ++it) {
        if (it->dueAtQuestion <= questionNumber_ && it->flag != previous_) return it->flag;
    }
    return nullptr;
}

DataEntry* ReviewPlanner::mostForgotten(double now, bool onlyBelowTarget) const {
    DataEntry* found = nullptr;
    // Starts above any probability, so that even a flag with a recall of 1 can be chosen. On a tie
    // the flag earlier in the pool stays.
    double lowest = 2;
    for (DataEntry* flag : pool_) {
        if (flag == previous_ || !isLearnt(flag)) continue;
        // Due flags are spaced within a session too; a missed one comes back as relearnt.
        if (onlyBelowTarget && (askedLately(flag) || isRelearning(flag))) continue;
        const double recall = statistics_.recallChance(flag->getId(), now + kDueAheadSeconds);
        if (onlyBelowTarget && recall >= kTargetRecall) continue;
        if (recall < lowest) {
            lowest = recall;
            found = flag;
        }
    }
    return found;
}

DataEntry* ReviewPlanner::firstNewFlag() const {
    for (DataEntry* flag : pool_) {
        if (!isLearnt(flag)) return flag;
    }
    return nullptr;
}

std::vector<DataEntry*> ReviewPlanner::interleave(
    const std::vector<std::vector<DataEntry*>>& lists) {
    std::vector<DataEntry*> pool;
    // Takes the i-th flag of every list per round and skips lists that have run out: {a, b, c} and
    // {x} give a, x, b, c. A round that adds nothing ends the loop.
    for (std::size_t i = 0;; ++i) {
        bool any = false;
        for (const auto& list : lists) {
            if (i < list.size()) {
                pool.push_back(list[i]);
                any = true;
            }
        }
        if (!any) return pool;
    }
}

DataEntry* ReviewPlanner::nextFlag(double now) {
    if (pool_.empty()) return nullptr;
    ++questionNumber_;
    DataEntry* next = dueRelearning();
    if (!next) next = mostForgotten(now, true);
    const auto waiting = std::count_if(relearning_.begin(), relearning_.end(),
                                       [](const Relearning& r) { return !r.confirming; });
    if (!next && waiting < kLearningAtOnce) next = firstNewFlag();
    // Without the target limit, flags asked lately or waiting to be asked again are allowed too;
    // only the previous flag stays excluded.
    if (!next) next = mostForgotten(now, false);
    // If the limit on waiting flags held a new one back and no other learnt flag exists, the limit
    // gives way.
    if (!next) next = firstNewFlag();
    // A pool of one flag has nothing else to ask.
    if (!next) next = pool_.front();
    previous_ = next;
    // Must be settled now: by the time answered is called the statistics have recorded the answer,
    // and the flag may no longer look new.
    firstSight_ = isLearnt(next) ? nullptr : next;
    askedAt_[next] = questionNumber_;
    return next;
}

void ReviewPlanner::answered(DataEntry* flag, bool right) {
    // Removing the old entry first keeps at most one per flag. A right answer to a flag that is
    // not new adds none, which ends its relearning.
    relearning_.erase(std::remove_if(relearning_.begin(), relearning_.end(),
                                     [flag](const Relearning& r) { return r.flag == flag; }),
                      relearning_.end());
    // A flag missed at question 5 is due at 5 + 3 + 1 = 9, so questions 6, 7 and 8 come in
    // between. A right answer at first sight is queued as confirming and does not hold back new
    // flags.
    if (!right || flag == firstSight_)
        relearning_.push_back({flag, questionNumber_ + kRelearnGap + 1, right});
    if (flag == firstSight_) firstSight_ = nullptr;
}

void ReviewPlanner::addWrongAnswer(std::vector<DataEntry*>& answers, DataEntry* candidate) const {
    if (candidate && !contains(answers, candidate) &&
        static_cast<int>(answers.size()) < kAnswerCount) {
        answers.push_back(candidate);
    }
}

std::vector<DataEntry*> ReviewPlanner::answersFor(DataEntry* flag) const {
    std::vector<DataEntry*> answers{flag};
    if (!flag) return answers;
    // Two hard ones: what the player took it for, then what looks most like it.
    constexpr int kHardAnswers = 2;
    for (int id : statistics_.confusionsOf(flag->getId())) {
        // The list already holds the right answer, so this stops after one confusion has been
        // added. Unknown ids and duplicates do not use up the place.
        if (static_cast<int>(answers.size()) > kHardAnswers - 1) break;
        addWrongAnswer(answers, entryById_(id));
    }
    // A look-alike the player has seen before comes first: side by side, the two are told apart.
    const auto& neighbours = lookalikes_.lookalikesOf(flag->getId());
    for (const bool seen : {true, false}) {
        for (const LookalikeTable::Neighbour& neighbour : neighbours) {
            // Look-alikes fill the list up to three answers: one of them after a confusion, two
            // without. That leaves one place for a random flag, or more when there are too few
            // look-alikes.
            if (static_cast<int>(answers.size()) > kHardAnswers) break;
            DataEntry* lookalike = entryById_(neighbour.id);
            if (lookalike && isLearnt(lookalike) == seen) addWrongAnswer(answers, lookalike);
        }
    }
    // The rest at random from the pool.
    std::vector<DataEntry*> others;
    for (DataEntry* entry : pool_) {
        if (!contains(answers, entry)) others.push_back(entry);
    }
    std::shuffle(others.begin(), others.end(), eng::randomEngine());
    // addWrongAnswer stops at kAnswerCount; a small pool can leave fewer answers than that.
    for (DataEntry* entry : others) addWrongAnswer(answers, entry);
    std::shuffle(answers.begin(), answers.end(), eng::randomEngine());
    return answers;
}

int ReviewPlanner::knownCount(double now) const {
    return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [&](const DataEntry* flag) {
        return statistics_.isKnown(flag->getId(), now, kTargetRecall);
    }));
}

std::vector<DataEntry*> ReviewPlanner::hardestFlags(std::size_t count) const {
    std::vector<std::pair<DataEntry*, int>> wrong;
    for (DataEntry* flag : pool_) {
        const FlagStatistics::Record* record = statistics_.recordOf(flag->getId());
        if (record && record->asked > record->right)
            wrong.emplace_back(flag, record->asked - record->right);
    }
    // A stable sort keeps flags with equally many wrong answers in the pool's order.
    std::stable_sort(wrong.begin(), wrong.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<DataEntry*> hardest;
    for (std::size_t i = 0; i < wrong.size() && i < count; ++i) hardest.push_back(wrong[i].first);
    return hardest;
}
