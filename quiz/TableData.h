#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quiz/QuizData.h"

// The reference-table mode: every entry of the continent as a row, sortable by the columns for
// which a sorted-data file gives an order per language. It asks no questions; its sort state is
// saved with the player's progress, and so is the table screen's scroll offset, so that the
// table reopens where it was left, also after a restart. Columns come from the mode's field lists:
// `answerFields` are the column keys, `questionFields` the header keys.
class TableData : public QuizData {
  public:
    // The values of the table widget's sort order.
    enum SortOrder { None = 0, Ascending = 1, Descending = 2 };
    // Language code (or "default") → entry indices in ascending order.
    using LanguageOrders = std::map<std::string, std::vector<int>>;

    static TableData* create(const std::string& group, const std::string& name,
                             QuizDatabase* database, const std::string& sortedData);

    // Reads the orders of a sorted-data file; nothing when the name is empty or the file missing.
    // The file given to create is read when the orders are first needed (the table opens, its
    // sort state is asked for), not when the game starts; a saved sort state waits for it.
    void loadSortedData(const std::string& file);
    [[nodiscard]] bool hasReadSortedData() const { return sortedDataRead_; }
    // The same from a dictionary already in memory.
    void loadSortedOrders(const eng::VariantMap& sortedData);

    [[nodiscard]] int getNumberOfColumns() const { return static_cast<int>(answerFields.size()); }
    [[nodiscard]] int getNumberOfRows() const { return static_cast<int>(entries_.size()); }
    [[nodiscard]] std::string getHeaderString(int column) const;
    // The text of an entry (by index, not row) for a column; empty out of range.
    [[nodiscard]] std::string getItemStringAtIndex(int index, int column) const;
    // The entry index shown in a row under the current sorting.
    [[nodiscard]] int convertRowToIndex(int row, const std::string& language) const;
    [[nodiscard]] DataEntry* getDataEntry(int row, const std::string& language) const;
    [[nodiscard]] std::string getItemString(int row, int column, const std::string& language) const;
    [[nodiscard]] bool canSortColumn(int column, const std::string& language) const;
    // Sorts by the column; false (and unsorted) when the column cannot be sorted or the order is
    // None.
    bool sortData(int column, int order);
    // (sorted column, sort order); (−1, None) when unsorted.
    [[nodiscard]] std::pair<int, int> getSortedInfo() const;

    // The table screen's last vertical scroll offset; +infinity when none was recorded. Saved as
    // "scroll-position" when finite.
    float scrollPosition = std::numeric_limits<float>::infinity();

    [[nodiscard]] const std::vector<DataEntry*>& getEntries() const { return entries_; }
    [[nodiscard]] const std::map<std::string, LanguageOrders>& getSortOrders() const {
        readSortedData();
        return sortOrders_;
    }

    void loadData(const eng::VariantMap& map) override;
    void saveData(eng::VariantMap& map) const override;

  protected:
    Question* generateQuestion(bool first) override;
    void resetProgress0() override {}

  private:
    bool init(const std::string& group, const std::string& name, QuizDatabase* database,
              const std::string& sortedData);
    [[nodiscard]] const std::vector<int>* activeListFor(const std::string& language) const;
    void clearSorting();
    // Reads the file given to create on first use and applies a saved sort state. The orders are
    // a cache of the file: filling them is not a change of the table.
    void readSortedData() const;

    std::vector<DataEntry*> entries_;
    std::string sortedDataFile_;
    mutable bool sortedDataRead_ = false;
    // A sort state loaded before the orders were read: (column, order), applied when they are.
    std::optional<std::pair<int, int>> savedSort_;
    std::map<std::string, LanguageOrders> sortOrders_;
    int sortedColumn_ = -1;
    int sortOrder_ = None;
    // Points into `sortOrders_` (map nodes stay put), null when unsorted.
    const LanguageOrders* activeSortOrders_ = nullptr;
};
