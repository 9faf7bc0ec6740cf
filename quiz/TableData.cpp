/*
 * Presents a database as a table whose rows can be reordered by precomputed orders, kept per
 * column and language as lists of entry indices. The entries themselves never move: a displayed
 * row is converted to an index through the active list, and without one the row is the index. The
 * orders file is read only when sorting first needs it, so a sort state restored by loadData waits
 * in savedSort_ until then. Sorting only picks a column's orders and a direction; the language is
 * chosen at each lookup.
 */
#include "quiz/TableData.h"

#include <cmath>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/storage/Files.h"
#include "quiz/DataEntry.h"
#include "quiz/DataEntryLists.h"
#include "quiz/QuizDatabase.h"

namespace {

const char* const kDefaultLanguage = "default";

// The row indices of a comma-separated list of ids, skipping ids that are not in the table.
std::vector<int> parseIdList(const std::string& text, const std::unordered_map<int, int>& rowOfId) {
    std::vector<int> rows;
    std::stringstream stream(text);
    std::string element;
    while (std::getline(stream, element, ',')) {
        // Stores the position in the table instead of the id, so that a later row lookup needs no
        // search. With ids 7 and 3 in rows 0 and 1, "3,9,7" gives 1, 0.
        auto it = rowOfId.find(eng::Variant(element).asInt());
        if (it != rowOfId.end()) rows.push_back(it->second);
    }
    return rows;
}

// The saved scroll offset, or +infinity (none) when it is missing, not a number or not finite.
float readScrollPosition(const eng::VariantMap& map) {
    auto it = map.find("scroll-position");
    if (it != map.end()) {
        const eng::Variant::Type type = it->second.getType();
        if (type == eng::Variant::Type::Float || type == eng::Variant::Type::Double ||
            type == eng::Variant::Type::Integer) {
            const float position = it->second.asFloat();
            if (std::isfinite(position)) return position;
        }
    }
    return std::numeric_limits<float>::infinity();
}

}  // namespace

TableData* TableData::create(const std::string& group, const std::string& name,
                             QuizDatabase* database, const std::string& sortedData) {
    return eng::createAutoreleased(new TableData(), [&](TableData* table) {
        return table->init(group, name, database, sortedData);
    });
}

bool TableData::init(const std::string& groupName, const std::string& modeName,
                     QuizDatabase* quizDatabase, const std::string& sortedData) {
    if (!initWithGroupAndName(groupName, modeName, quizDatabase)) return false;
    entries_ = quizDatabase->getAllDataEntries();
    sortedDataFile_ = sortedData;
    return true;
}

void TableData::readSortedData() const {
    if (sortedDataRead_) return;
    // Set before loading, because loadSortedOrders and sortData both call this method again and
    // would otherwise recurse without end.
    sortedDataRead_ = true;
    // Only ever called on tables made by create, which are never const objects.
    auto* self = const_cast<TableData*>(this);
    self->loadSortedData(sortedDataFile_);
    // The waiting sort is taken out before it is applied, so it is used once. If its column has no
    // orders, sortData leaves the table unsorted.
    if (std::optional<std::pair<int, int>> saved = std::exchange(self->savedSort_, std::nullopt))
        self->sortData(saved->first, saved->second);
}

std::pair<int, int> TableData::getSortedInfo() const {
    // A restored column may turn out to have no orders, so the file is read before the sort state
    // is reported.
    if (savedSort_) readSortedData();
    return {sortedColumn_, sortOrder_};
}

Question* TableData::generateQuestion(bool /*first*/) { return nullptr; }

void TableData::loadSortedData(const std::string& file) {
    // Also marks the orders as read when called directly, so the file named at creation is not
    // loaded over these later.
    sortedDataRead_ = true;
    if (file.empty() || !eng::Files::instance().isFileExist(file)) return;
    loadSortedOrders(eng::Files::instance().readVariantMap(file));
}

void TableData::loadSortedOrders(const eng::VariantMap& sortedData) {
    // The file's orders must be in place first: columns given here then replace them, where a
    // later read would overwrite these. Columns not mentioned keep their orders.
    readSortedData();
    if (sortedData.empty()) return;
    std::unordered_map<int, int> rowOfId;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Entries with a negative id cannot be sorted by a list, and of several entries with one
        // id the first row counts.
        if (entries_[i]->getId() >= 0)
            rowOfId.try_emplace(entries_[i]->getId(), static_cast<int>(i));
    }
    for (const auto& [columnKey, languages] : sortedData) {
        if (languages.getType() != eng::Variant::Type::Map) continue;
        LanguageOrders orders;
        for (const auto& [language, list] : languages.asVariantMap()) {
            if (list.getType() == eng::Variant::Type::String)
                orders[language] = parseIdList(list.asString(), rowOfId);
        }
        // Assigning into the existing node keeps `activeSortOrders_` valid.
        sortOrders_[columnKey] = std::move(orders);
    }
}

std::string TableData::getHeaderString(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= questionFields.size()) return {};
    // Headers come from questionFields, while cells and sort orders go by answerFields, so the
    // same column number has to mean the same column in both.
    return questionFields[static_cast<std::size_t>(column)];
}

std::string TableData::getItemStringAtIndex(int index, int column) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return {};
    if (column < 0 || column >= getNumberOfColumns()) return {};
    return entries_[static_cast<std::size_t>(index)]->valueWithKey(
        answerFields[static_cast<std::size_t>(column)]);
}

// Gives the list for the language, else the default one. Null means the table's own order: nothing
// is sorted, or the column has neither list.
const std::vector<int>* TableData::activeListFor(const std::string& language) const {
    if (savedSort_) readSortedData();
    if (!activeSortOrders_ || sortOrder_ == None) return nullptr;
    auto it = activeSortOrders_->find(language);
    if (it == activeSortOrders_->end()) it = activeSortOrders_->find(kDefaultLanguage);
    return it == activeSortOrders_->end() ? nullptr : &it->second;
}

int TableData::convertRowToIndex(int row, const std::string& language) const {
    const std::vector<int>* list = activeListFor(language);
    if (!list || row < 0) return row;
    const int count = static_cast<int>(list->size());
    if (row >= count) return row;
    // One list serves both directions. With {4, 0, 2}, row 0 is entry 4 ascending and, as 3 - 0 -
    // 1 = 2, entry 2 descending. Negative rows and rows past the list come back unchanged.
    return sortOrder_ == Ascending ? (*list)[static_cast<std::size_t>(row)]
                                   : (*list)[static_cast<std::size_t>(count - row - 1)];
}

DataEntry* TableData::getDataEntry(int row, const std::string& language) const {
    const int index = convertRowToIndex(row, language);
    // The index still needs checking, since an out-of-range row passes through the conversion as
    // it is.
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
    return entries_[static_cast<std::size_t>(index)];
}

std::string TableData::getItemString(int row, int column, const std::string& language) const {
    return getItemStringAtIndex(convertRowToIndex(row, language), column);
}

bool TableData::canSortColumn(int column, const std::string& language) const {
    if (column < 0 || column >= getNumberOfColumns()) return false;
    readSortedData();
    auto it = sortOrders_.find(answerFields[static_cast<std::size_t>(column)]);
    if (it == sortOrders_.end()) return false;
    // Accepts the same two lists that activeListFor tries, so a column reported as sortable does
    // get an order in that language.
    return it->second.count(language) > 0 || it->second.count(kDefaultLanguage) > 0;
}

void TableData::clearSorting() {
    activeSortOrders_ = nullptr;
    sortOrder_ = None;
    sortedColumn_ = -1;
}

bool TableData::sortData(int column, int order) {
    readSortedData();
    if (column >= 0 && column < getNumberOfColumns() &&
        (order == Ascending || order == Descending)) {
        auto it = sortOrders_.find(answerFields[static_cast<std::size_t>(column)]);
        if (it != sortOrders_.end()) {
            // Points into sortOrders_, so the column's node must stay in place while the sort is
            // active.
            activeSortOrders_ = &it->second;
            sortedColumn_ = column;
            sortOrder_ = order;
            return true;
        }
    }
    // A column without orders or an unknown direction does not keep the previous sort: the table
    // returns to its own order.
    clearSorting();
    return false;
}

void TableData::saveData(eng::VariantMap& map) const {
    QuizData::saveData(map);
    // A sort state loaded and not applied yet is kept as it was.
    const auto [column, order] = savedSort_.value_or(std::make_pair(sortedColumn_, sortOrder_));
    map["sorted-column"] = column;
    map["sort-order"] = (order == Ascending || order == Descending) ? order : None;
    // Infinity stands for no position and is not written; a missing key reads back as infinity.
    if (std::isfinite(scrollPosition)) map["scroll-position"] = scrollPosition;
}

void TableData::loadData(const eng::VariantMap& map) {
    QuizData::loadData(map);
    const int column = getIntFromValueMap(map, "sorted-column", -1);
    int order = getIntFromValueMap(map, "sort-order", None);
    if (order != Ascending && order != Descending) order = None;
    // Drops a sort still waiting from an earlier load, so that it cannot be applied over this one.
    savedSort_.reset();
    if (order == None)
        clearSorting();
    else if (sortedDataRead_)
        sortData(column, order);
    else {
        clearSorting();
        // Kept unchecked, since whether the column has orders is not known before the file is
        // read. Until then saveData writes this pair back, so loading and saving an unopened table
        // does not lose its sort.
        savedSort_ = std::make_pair(column, order);
    }
    scrollPosition = readScrollPosition(map);
}
