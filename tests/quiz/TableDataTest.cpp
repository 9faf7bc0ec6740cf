/*
 * Checks how a quiz table orders its rows, shows cells and headers, and saves and reloads its sort
 * and scroll state. The fixture registers a database with ids 1 to 5, makeTable() puts a
 * two-column table on it, and rowsToIds() turns the visible order into ids to compare. A sort is a
 * column plus a direction, while the order behind it comes from id lists that depend on the
 * language and are read on first need. A sort loaded from a save is therefore checked late, once a
 * query needs those lists.
 */
#include <gtest/gtest.h>

#include "engine/core/Ptr.h"
#include "quiz/TableData.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

const std::string kSortedData = std::string(VEXILLA_TEST_DATA_DIR) + "/small_table.plist";

class TableDataTest : public QuizTestEnvironment {
  protected:
    void SetUp() override {
        // The base class resets the singletons, DatabaseManager among them, so it has to run
        // before the database is registered; the other way round the registration would be lost.
        QuizTestEnvironment::SetUp();
        database = registerDatabase("T", makeRecords(5));
    }
    // Both field lists are indexed by column: column 0 shows names, column 1 small flags, and
    // column 2 is already outside the table.
    eng::Ptr<TableData> makeTable(const std::string& sortedData) {
        eng::Ptr<TableData> table = TableData::create("Test", "TestTable", database, sortedData);
        table->answerFields = {"name", "flag-small"};
        table->questionFields = {"Country-header", "Flag-header"};
        return table;
    }
    static std::vector<int> rowsToIds(const TableData& table, const std::string& language) {
        std::vector<int> ids;
        for (int row = 0; row < table.getNumberOfRows(); ++row)
            ids.push_back(table.getDataEntry(row, language)->getId());
        return ids;
    }
    // The DatabaseManager took ownership at registration, so this pointer is dead once
    // resetSingletons() has run.
    QuizDatabase* database = nullptr;
};

TEST_F(TableDataTest, WithoutSortedDataNothingSortsAndRowsKeepDatabaseOrder) {
    eng::Ptr<TableData> table = makeTable("");
    EXPECT_EQ(table->getNumberOfRows(), 5);
    EXPECT_EQ(table->getNumberOfColumns(), 2);
    EXPECT_FALSE(table->canSortColumn(0, "en"));
    EXPECT_FALSE(table->sortData(0, TableData::Ascending));
    EXPECT_EQ(table->getSortedInfo(), std::make_pair(-1, 0));
    EXPECT_EQ(rowsToIds(*table, "en"), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(makeTable("no/such/file.plist")->getSortOrders().size(), 0u);
    EXPECT_EQ(table->currentQuestion(), nullptr) << "the table asks no questions";
}

TEST_F(TableDataTest, LanguageListsWithDefaultFallbackAndBothDirections) {
    eng::Ptr<TableData> table = makeTable(kSortedData);
    EXPECT_TRUE(table->canSortColumn(0, "fr"));
    EXPECT_TRUE(table->canSortColumn(0, "ja")) << "through the default list";
    EXPECT_FALSE(table->canSortColumn(2, "fr"));
    EXPECT_FALSE(table->canSortColumn(-1, "fr"));

    // One call serves several languages: the table keeps the column and direction, and the id list
    // is picked by the language given when a row is asked for.
    ASSERT_TRUE(table->sortData(0, TableData::Ascending));
    EXPECT_EQ(rowsToIds(*table, "fr"), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(rowsToIds(*table, "ja"), (std::vector<int>{3, 1, 5, 2, 4}));
    EXPECT_EQ(rowsToIds(*table, "de"), (std::vector<int>{3, 1, 5, 2, 4}))
        << "a non-text list is ignored";
    ASSERT_TRUE(table->sortData(0, TableData::Descending));
    // Descending walks the list backwards, so 3,1,5,2,4 becomes 4,2,5,1,3. Row 0 now holds id 4,
    // which the cell texts below confirm.
    EXPECT_EQ(rowsToIds(*table, "en"), (std::vector<int>{4, 2, 5, 1, 3}));
    EXPECT_EQ(table->getItemString(0, 0, "en"), "Country 4");
    EXPECT_EQ(table->getItemString(0, 1, "en"), "<img src='small/4.png'/>");
    EXPECT_EQ(table->getItemString(0, 2, "en"), "");
    EXPECT_EQ(table->getHeaderString(1), "Flag-header");
    EXPECT_EQ(table->getHeaderString(2), "");
}

TEST_F(TableDataTest, ListMissingEntriesSortsTheListedOnesAndLeavesTheRestInPlace) {
    // The flag list "2,x,99,1": x reads as 0 and 99 is not in the table, both skipped.
    eng::Ptr<TableData> table = makeTable(kSortedData);
    // Ids 2 and 1 sit at database indexes 1 and 0. They alone are reordered, so row 0 maps to 1
    // and row 1 to 0, while id 3 keeps row 2.
    ASSERT_TRUE(table->sortData(1, TableData::Ascending));
    EXPECT_EQ(table->convertRowToIndex(0, "en"), 1);
    EXPECT_EQ(table->convertRowToIndex(1, "en"), 0);
    EXPECT_EQ(table->convertRowToIndex(2, "en"), 2);
    EXPECT_EQ(table->convertRowToIndex(-3, "en"), -3);
    EXPECT_EQ(table->getDataEntry(7, "en"), nullptr);
    // Reversing concerns just the listed ids: 2,1 turns into 1,2, so rows 0 and 1 map to
    // themselves although the table is sorted.
    ASSERT_TRUE(table->sortData(1, TableData::Descending));
    EXPECT_EQ(table->convertRowToIndex(0, "en"), 0);
    EXPECT_EQ(table->convertRowToIndex(1, "en"), 1);
}

TEST_F(TableDataTest, SortStateIsSavedAndInvalidOrdersLoadAsUnsorted) {
    eng::Ptr<TableData> table = makeTable(kSortedData);
    table->sortData(0, TableData::Descending);
    eng::VariantMap saved;
    table->saveData(saved);
    EXPECT_EQ(saved["sorted-column"].asInt(), 0);
    EXPECT_EQ(saved["sort-order"].asInt(), 2);

    eng::Ptr<TableData> reloaded = makeTable(kSortedData);
    reloaded->loadData(saved);
    EXPECT_EQ(reloaded->getSortedInfo(), std::make_pair(0, 2));

    struct Case {
        eng::Variant column, order;
    };
    const Case invalid[] = {{0, 7}, {0, 0}, {5, 1}, {eng::VariantVector{}, 1}, {0, "x"}};
    for (const Case& c : invalid) {
        // The reused table starts out sorted as (0, 2), so the first bad pair also shows that
        // loading drops the earlier sort instead of keeping it.
        reloaded->loadData({{"sorted-column", c.column}, {"sort-order", c.order}});
        EXPECT_EQ(reloaded->getSortedInfo(), std::make_pair(-1, 0));
    }
    reloaded->loadData({});
    EXPECT_EQ(reloaded->getSortedInfo(), std::make_pair(-1, 0));
    // Written as a negated comparison because it then holds for positive infinity and for NaN
    // alike; a recorded position is one that lies below infinity.
    EXPECT_FALSE(reloaded->scrollPosition < std::numeric_limits<float>::infinity());
}

// The game makes every table at start-up; the orders are read only when one is used, and a saved
// sort state waits for them unchanged (saved again as it was, applied and checked once read).
TEST_F(TableDataTest, SortedDataIsReadWhenFirstNeeded) {
    eng::Ptr<TableData> table = makeTable(kSortedData);
    table->loadData({{"sorted-column", 0}, {"sort-order", 2}});
    EXPECT_FALSE(table->hasReadSortedData());
    eng::VariantMap saved;
    table->saveData(saved);
    EXPECT_EQ(saved["sorted-column"].asInt(), 0);
    EXPECT_EQ(saved["sort-order"].asInt(), 2);
    EXPECT_FALSE(table->hasReadSortedData());
    EXPECT_EQ(rowsToIds(*table, "en"), (std::vector<int>{4, 2, 5, 1, 3}));
    EXPECT_TRUE(table->hasReadSortedData());

    eng::Ptr<TableData> unsortable = makeTable(kSortedData);
    unsortable->loadData({{"sorted-column", 5}, {"sort-order", 1}});
    EXPECT_FALSE(unsortable->hasReadSortedData());
    EXPECT_EQ(unsortable->getSortedInfo(), std::make_pair(-1, 0)) << "checked once read";
    // The map still holds order 2 from the first table, so reading 0 afterwards proves that the
    // rejected sort was written out as unsorted.
    unsortable->saveData(saved);
    EXPECT_EQ(saved["sort-order"].asInt(), 0);

    eng::Ptr<TableData> plain = makeTable(kSortedData);
    plain->loadData({});
    EXPECT_EQ(plain->getSortedInfo(), std::make_pair(-1, 0));
    EXPECT_EQ(rowsToIds(*plain, "en"), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(plain->hasReadSortedData()) << "unsorted rows need no orders";
    EXPECT_TRUE(plain->canSortColumn(0, "en"));
    EXPECT_TRUE(plain->hasReadSortedData());
}

TEST_F(TableDataTest, ScrollPositionIsSavedWhenRecordedAndBadValuesLoadAsNone) {
    eng::Ptr<TableData> table = makeTable(kSortedData);
    eng::VariantMap saved;
    table->saveData(saved);
    EXPECT_EQ(saved.count("scroll-position"), 0u) << "nothing recorded, nothing saved";

    table->scrollPosition = -812.5f;
    table->saveData(saved);
    eng::Ptr<TableData> reloaded = makeTable(kSortedData);
    reloaded->loadData(saved);
    EXPECT_FLOAT_EQ(reloaded->scrollPosition, -812.5f);
    reloaded->loadData({{"scroll-position", -40}});
    EXPECT_FLOAT_EQ(reloaded->scrollPosition, -40.0f) << "an integer is a position too";

    // Text is not converted even when it looks like a number. Negative infinity needs its own
    // rejection, as it lies below positive infinity and would otherwise pass for a recorded
    // position.
    const eng::Variant bad[] = {"-30", eng::VariantVector{},
                                std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::infinity(), eng::Variant()};
    for (const eng::Variant& value : bad) {
        // Starting from a valid position exposes a load that merely ignores the bad value: it
        // would leave -5 behind.
        reloaded->scrollPosition = -5;
        reloaded->loadData({{"scroll-position", value}});
        EXPECT_FALSE(reloaded->scrollPosition < std::numeric_limits<float>::infinity());
    }
}

}  // namespace
