// The game's content readers on arbitrary bytes read as a property list: a continent's database
// (an array of flags), a table's sort orders (a dictionary of columns and languages) and the
// look-alike table. None may crash; every row a table shows is an entry it holds, and a look-alike
// is never the flag itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ptr.h"
#include "engine/storage/Plist.h"
#include "quiz/DataEntry.h"
#include "quiz/LookalikeTable.h"
#include "quiz/QuizDatabase.h"
#include "quiz/TableData.h"

namespace {

[[noreturn]] void failWith(const char* what) {
    std::fprintf(stderr, "ContentFuzz: %s\n", what);
    std::abort();
}

// A database of a few flags for the sort orders to point into.
QuizDatabase& smallDatabase() {
    static QuizDatabase* database = [] {
        auto* made = new QuizDatabase();
        eng::VariantVector records;
        for (int id = 1; id <= 9; ++id)
            records.emplace_back(
                eng::VariantMap{{"id", id}, {"name", "Flag " + std::to_string(id)}});
        if (!made->initWithRecords(records)) failWith("the fixture database did not load");
        return made;
    }();
    return *database;
}

void asDatabase(const eng::Variant& root) {
    QuizDatabase database;
    if (!database.initWithRecords(root.asVariantVector())) return;
    const int maxId = database.getMaxId();
    for (const DataEntry* entry : database.getAllDataEntries()) {
        if (entry->getId() > maxId) failWith("an id above the largest id");
        (void)entry->valueWithKey("name");
        (void)entry->valueWithKey("picture");
    }
}

void asTableOrder(const eng::Variant& root) {
    eng::AutoreleasePool pool;
    eng::Ptr<TableData> table = TableData::create("Fuzz", "FuzzTable", &smallDatabase(), "");
    if (!table) failWith("no table");
    table->answerFields = {"name", "id"};
    table->loadSortedOrders(root.asVariantMap());
    const int rows = table->getNumberOfRows();
    for (int column = 0; column < table->getNumberOfColumns(); ++column) {
        for (int order : {TableData::Ascending, TableData::Descending}) {
            table->sortData(column, order);
            for (const char* language : {"default", "en", "ja"}) {
                for (int row = -1; row <= rows; ++row) {
                    const int index = table->convertRowToIndex(row, language);
                    if (row >= 0 && row < rows && (index < 0 || index >= rows))
                        failWith("a row shows an entry the table does not hold");
                    (void)table->getItemString(row, column, language);
                }
            }
        }
    }
}

void asLookalikes(const eng::Variant& root) {
    LookalikeTable table;
    table.loadFromMap(root.asVariantMap());
    for (int id = -1; id <= 300; ++id) {
        for (const LookalikeTable::Neighbour& near : table.lookalikesOf(id)) {
            if (near.id == id) failWith("a flag is its own look-alike");
            if (near.id <= 0) failWith("a look-alike without a valid id");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<eng::Variant> root =
        eng::Plist::tryParse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!root) return 0;
    asDatabase(*root);
    asTableOrder(*root);
    asLookalikes(*root);
    return 0;
}
