#include "quiz/QuizDatabase.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "quiz/AvoidSet.h"

bool QuizDatabase::initWithFile(const std::string& file) {
    eng::Files& files = eng::Files::instance();
    if (!files.isFileExist(file)) return false;
    return initWithRecords(files.readVariantVector(file));
}

bool QuizDatabase::initWithRecords(const eng::VariantVector& records) {
    if (records.empty()) return false;
    for (const eng::Variant& record : records) {
        if (record.getType() != eng::Variant::Type::Map) continue;
        owned_.push_back(std::make_unique<DataEntry>(record.asVariantMap()));
        DataEntry* entry = owned_.back().get();
        entries_.push_back(entry);
        // With duplicate ids the first one in file order is the one found by id.
        if (entry->getId() >= 0) entriesById_.try_emplace(entry->getId(), entry);
    }
    pool_ = entries_;
    return !entries_.empty();
}

int QuizDatabase::getMaxId() const {
    int maxId = -1;
    for (const DataEntry* entry : entries_) maxId = std::max(maxId, entry->getId());
    return maxId;
}

DataEntry* QuizDatabase::getDataEntryWithId(int id) const {
    if (id < 0) return nullptr;
    auto it = entriesById_.find(id);
    return it == entriesById_.end() ? nullptr : it->second;
}

DataEntry* QuizDatabase::getDataEntryWithKey(const std::string& key,
                                             const std::string& value) const {
    for (DataEntry* entry : entries_) {
        if (entry->valueWithKey(key) == value) return entry;
    }
    return nullptr;
}

std::vector<DataEntry*> QuizDatabase::getAllDataEntries() const { return entries_; }

std::vector<DataEntry*> QuizDatabase::getDataEntriesOrderedByIds(
    const std::vector<int>& ids) const {
    std::vector<DataEntry*> result;
    result.reserve(ids.size());
    for (int id : ids) {
        if (DataEntry* entry = getDataEntryWithId(id)) result.push_back(entry);
    }
    return result;
}

bool QuizDatabase::acceptsCandidate(const DataEntry* candidate, const AvoidSet& avoidSet,
                                    const std::string& excludedValue,
                                    const std::string& answerField,
                                    const std::string& questionField, const Filter& filter,
                                    const std::vector<DataEntry*>& out) const {
    if (filter && !filter(candidate)) return false;
    if (avoidSet.contains(candidate)) return false;
    // A field's text must exist, must not be the excluded text, and must not repeat the text of
    // an entry already chosen: two options with the same answer would make the question unfair.
    auto fieldIsDistinct = [&](const std::string& field) {
        if (field.empty()) return true;
        const std::string& text = candidate->valueWithKey(field);
        if (text.empty() || text == excludedValue) return false;
        return std::none_of(out.begin(), out.end(), [&](const DataEntry* chosen) {
            return chosen->valueWithKey(field) == text;
        });
    };
    return fieldIsDistinct(answerField) && fieldIsDistinct(questionField);
}

void QuizDatabase::fillWithRandomDataEntries(std::size_t count, const AvoidSet& avoidSet,
                                             const std::string& excludedValue,
                                             const std::string& answerField,
                                             const std::string& questionField, const Filter& filter,
                                             std::vector<DataEntry*>& out) const {
    // Every entry of the pool is looked at once at most: the candidate is swapped behind the
    // range still to be drawn from.
    for (int n = static_cast<int>(pool_.size()) - 1; n >= 0 && out.size() < count; --n) {
        const int k = eng::randomInt(0, n);
        DataEntry* candidate = pool_[static_cast<std::size_t>(k)];
        std::swap(pool_[static_cast<std::size_t>(k)], pool_[static_cast<std::size_t>(n)]);
        if (acceptsCandidate(candidate, avoidSet, excludedValue, answerField, questionField, filter,
                             out)) {
            out.push_back(candidate);
        }
    }
    // A database that cannot satisfy the rules still yields a full question.
    for (std::size_t i = 0; i < pool_.size() && out.size() < count; ++i) out.push_back(pool_[i]);
}

DataEntry* QuizDatabase::getRandomDataEntryWithRating(const Ratings& ratings,
                                                      const AvoidSet& avoidSet) const {
    if (pool_.empty()) return nullptr;
    // Avoided entries go to the front, oldest first; the candidates are the rest.
    std::size_t firstCandidate = 0;
    for (const DataEntry* avoided : avoidSet.items()) {
        auto it = std::find(pool_.begin() + static_cast<std::ptrdiff_t>(firstCandidate),
                            pool_.end(), avoided);
        if (it != pool_.end()) {
            std::iter_swap(it, pool_.begin() + static_cast<std::ptrdiff_t>(firstCandidate));
            ++firstCandidate;
        }
    }
    auto weightOf = [&](const DataEntry* entry) -> long long {
        auto it = ratings.find(entry->getId());
        if (it == ratings.end()) return 10;
        return std::max(it->second, 1);
    };
    long long total = 0;
    for (std::size_t i = firstCandidate; i < pool_.size(); ++i) total += weightOf(pool_[i]);
    if (total == 0) return pool_[0];
    // Ratings are at most 20 per entry, so the total fits an int for any real database.
    const long long r =
        eng::randomInt(0, static_cast<int>(std::min<long long>(total, INT32_MAX) - 1));
    long long runningSum = 0;
    for (std::size_t i = firstCandidate; i < pool_.size(); ++i) {
        runningSum += weightOf(pool_[i]);
        if (r < runningSum) return pool_[i];
    }
    return pool_.back();
}

std::vector<DataEntry*> QuizDatabase::getAllShuffledDataEntriesWithAvoidSet(
    const AvoidSet& avoidSet) const {
    std::vector<DataEntry*> result = entries_;
    if (result.empty()) return result;
    const int last = static_cast<int>(result.size()) - 1;
    std::size_t placesToGuard = avoidSet.size();
    int next = 0;    // next place to fill
    int end = last;  // last index still drawn from
    while (next <= end) {
        const int x = eng::randomInt(next, end);
        DataEntry* drawn = result[static_cast<std::size_t>(x)];
        if (placesToGuard > 0 && avoidSet.contains(drawn)) {
            // Push the avoided entry out of the range still to be drawn from.
            if (x != end)
                std::swap(result[static_cast<std::size_t>(x)],
                          result[static_cast<std::size_t>(end)]);
            --end;
            continue;
        }
        if (x != next)
            std::swap(result[static_cast<std::size_t>(x)], result[static_cast<std::size_t>(next)]);
        ++next;
        if (placesToGuard > 0 && --placesToGuard == 0) {
            // The guarded places are filled: the entries pushed to the back take part again.
            end = last;
        }
    }
    return result;
}

std::vector<DataEntry*> QuizDatabase::getDataEntriesWithLargerIds(int id) const {
    std::vector<DataEntry*> result;
    for (DataEntry* entry : entries_) {
        if (entry->getId() > id) result.push_back(entry);
    }
    return result;
}
