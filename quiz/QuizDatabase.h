#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Variant.h"
#include "quiz/DataEntry.h"

class AvoidSet;

// One continent's database: its entries in file order, an index by id, and the pool that the
// random selection permutes in place (so one draw starts from the order the previous one left).
// The selection operations are const towards the entries but mutate the shared pool: main
// thread only.
class QuizDatabase {
  public:
    using Filter = std::function<bool(const DataEntry*)>;
    using Ratings = std::unordered_map<int, int>;

    QuizDatabase() = default;
    QuizDatabase(const QuizDatabase&) = delete;
    QuizDatabase& operator=(const QuizDatabase&) = delete;

    // Reads a property list whose root is an array of records; false when the file is missing
    // or its array is empty or unreadable.
    [[nodiscard]] bool initWithFile(const std::string& file);
    // Builds the entries from records already in memory; false when there are none. Elements
    // that are not dictionaries are skipped.
    [[nodiscard]] bool initWithRecords(const eng::VariantVector& records);

    // The largest id, −1 when there is none.
    [[nodiscard]] int getMaxId() const;
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    // The first entry in file order with this id; null for negative or unknown ids.
    [[nodiscard]] DataEntry* getDataEntryWithId(int id) const;
    // The first entry in file order whose field equals `value` byte for byte.
    [[nodiscard]] DataEntry* getDataEntryWithKey(const std::string& key,
                                                 const std::string& value) const;
    [[nodiscard]] std::vector<DataEntry*> getAllDataEntries() const;
    // The entries of these ids in their order; unknown and negative ids are skipped, a repeated
    // id repeats its entry.
    [[nodiscard]] std::vector<DataEntry*> getDataEntriesOrderedByIds(
        const std::vector<int>& ids) const;

    // Appends random entries to `out` until it holds `count`. A chosen entry passes the filter,
    // is not avoided, and has a non-empty text in each given field that differs from
    // `excludedValue` and from that field in every entry already in `out`. When the rules
    // cannot be met the rest is topped up from the pool without checks.
    void fillWithRandomDataEntries(std::size_t count, const AvoidSet& avoidSet,
                                   const std::string& excludedValue, const std::string& answerField,
                                   const std::string& questionField, const Filter& filter,
                                   std::vector<DataEntry*>& out) const;
    // One entry drawn with the ratings as weights (unrated: 10, below 1: 1), avoiding the set;
    // when everything is avoided, the oldest avoided entry. Null for an empty database.
    [[nodiscard]] DataEntry* getRandomDataEntryWithRating(const Ratings& ratings,
                                                          const AvoidSet& avoidSet) const;
    // All entries shuffled so that the first `avoidSet.size()` places hold entries outside the set.
    [[nodiscard]] std::vector<DataEntry*> getAllShuffledDataEntriesWithAvoidSet(
        const AvoidSet& avoidSet) const;
    // The entries whose id is greater than `id`, in file order.
    [[nodiscard]] std::vector<DataEntry*> getDataEntriesWithLargerIds(int id) const;

    // The current order of the pool (for tests and diagnostics).
    [[nodiscard]] const std::vector<DataEntry*>& getPool() const { return pool_; }

  private:
    [[nodiscard]] bool acceptsCandidate(const DataEntry* candidate, const AvoidSet& avoidSet,
                                        const std::string& excludedValue,
                                        const std::string& answerField,
                                        const std::string& questionField, const Filter& filter,
                                        const std::vector<DataEntry*>& out) const;

    std::vector<std::unique_ptr<DataEntry>> owned_;
    std::vector<DataEntry*> entries_;
    std::unordered_map<int, DataEntry*> entriesById_;
    mutable std::vector<DataEntry*> pool_;
};
