/*
 * Checks how a database is filled from a file, how the manager registers and replaces databases by
 * id, and how saved ids are turned back into entries. The file tests read small plist files from
 * the test data directory and follow them from loading to lookups by id or field. The list tests
 * go both ways: entries to ids, where entries without an id drop out, and saved values to entries,
 * where unusable ones are skipped. The last test covers the value map readers and the defaults
 * they fall back on.
 */
#include <gtest/gtest.h>

#include "quiz/DataEntryLists.h"
#include "quiz/DatabaseManager.h"
#include "quiz/QuizDatabase.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

// A std::string, so that file names can be joined to it with +.
const std::string kDataDir = VEXILLA_TEST_DATA_DIR;

class QuizDatabaseTest : public QuizTestEnvironment {};

TEST_F(QuizDatabaseTest, DuplicateIdsTextIdsAndNonRecordsFromAFile) {
    QuizDatabase database;
    // The lookups below dereference their results directly, so a failed load has to end the test
    // here.
    ASSERT_TRUE(database.initWithFile(kDataDir + "/duplicates.plist"));
    // The string element is skipped; every dictionary becomes an entry, in file order.
    EXPECT_EQ(idsOf(database.getAllDataEntries()), (std::vector<int>{3, 1, 3, -1, 5, 6}));
    EXPECT_EQ(database.getDataEntryWithId(3)->valueWithKey("name"), "Gabon");
    // Duplicates do not collapse: both entries with id 3 stay in the list and in the pool, which
    // therefore has six members although the highest id is also 6.
    EXPECT_EQ(database.getMaxId(), 6);
    EXPECT_EQ(database.getPool().size(), 6u);

    // An id written as text is not taken as the entry's id. The entry gets -1, keeps "7" as an
    // ordinary field, and cannot be found under 7.
    const DataEntry* togo = database.getAllDataEntries()[3];
    EXPECT_EQ(togo->getId(), -1);
    EXPECT_EQ(togo->valueWithKey("id"), "7");
    EXPECT_EQ(database.getDataEntryWithId(7), nullptr);

    const DataEntry* nameless = database.getDataEntryWithId(5);
    EXPECT_EQ(nameless->valueWithKey("name"), "");
    // Fields come back as text whatever their stored type.
    EXPECT_EQ(nameless->valueWithKey("population"), "42");
    EXPECT_EQ(nameless->valueWithKey("area"), "1.5");
    // An empty value matches the first entry lacking the field.
    EXPECT_EQ(database.getDataEntryWithKey("name", ""), nameless);
    EXPECT_EQ(database.getDataEntryWithKey("name", "Chad"), database.getDataEntryWithId(1));
    // The comparison is case-sensitive.
    EXPECT_EQ(database.getDataEntryWithKey("name", "chad"), nullptr);
}

TEST_F(QuizDatabaseTest, MissingOrEmptyFilesFailAndRegisterNothing) {
    QuizDatabase missing;
    EXPECT_FALSE(missing.initWithFile(kDataDir + "/no-such-file.plist"));
    QuizDatabase empty;
    EXPECT_FALSE(empty.initWithFile(kDataDir + "/empty.plist"));
    EXPECT_FALSE(
        DatabaseManager::manager()->loadDataFromFile(kDataDir + "/empty.plist", "AfricaData"));
    // A failed load leaves the id unregistered, so a lookup gives null instead of an empty
    // database.
    EXPECT_EQ(DatabaseManager::manager()->databaseWithId("AfricaData"), nullptr);
    // A database that never loaded reports -1, the same number an entry without an id carries.
    EXPECT_EQ(missing.getMaxId(), -1);
}

TEST_F(QuizDatabaseTest, ReplacedDatabaseStaysAliveForModesThatHoldIt) {
    DatabaseManager* manager = DatabaseManager::manager();
    ASSERT_TRUE(manager->loadDataFromFile(kDataDir + "/small.plist", "AsiaData"));
    // Plain pointers into the database that is about to be replaced; they take no share in keeping
    // it alive.
    QuizDatabase* first = manager->databaseWithId("AsiaData");
    DataEntry* kept = first->getDataEntryWithId(2);
    ASSERT_TRUE(manager->loadDataFromFile(kDataDir + "/duplicates.plist", "AsiaData"));
    // The first database still exists, so the new one cannot have been given the same address and
    // comparing pointers is reliable.
    EXPECT_NE(manager->databaseWithId("AsiaData"), first);
    // Still readable: the sanitizer build catches a use after free.
    EXPECT_EQ(kept->valueWithKey("name"), "Country 2");
}

TEST_F(QuizDatabaseTest, GameDatabaseFilesAreRegisteredInLoadingOrder) {
    const auto& files = DatabaseManager::gameDatabaseFiles();
    ASSERT_EQ(files.size(), 6u);
    // The members are C strings, and EXPECT_EQ would compare their addresses instead of their
    // text.
    EXPECT_STREQ(files[0].file, "data/africa.plist");
    EXPECT_STREQ(files[1].databaseId, "NorthAmericaData");
    EXPECT_STREQ(files[5].file, "data/europe.plist");
    EXPECT_STREQ(files[5].databaseId, "EuropeData");
}

TEST_F(QuizDatabaseTest, SavedIdListsReadBackLeniently) {
    QuizDatabase* database = registerDatabase("T", makeRecords(5));
    // The result follows the order of the given ids and repeats an entry when its id repeats; -1
    // and 99 match nothing and are dropped without leaving a gap.
    EXPECT_EQ(idsOf(database->getDataEntriesOrderedByIds({5, -1, 99, 5})),
              (std::vector<int>{5, 5}));

    struct Case {
        eng::Variant saved;
        std::vector<int> expected;
    };
    // Elements that can be read as a number are converted: "2" gives 2, 3.0 gives 3 and true gives
    // 1. Nulls and nested containers are skipped one by one, so the 4 after them still counts. A
    // saved value that is not a list gives no entries at all, even the text "1,2".
    const Case cases[] = {
        {eng::Variant(eng::VariantVector{"2", 3.0, eng::Variant()}), {2, 3}},
        {eng::Variant(
             eng::VariantVector{eng::VariantVector{1}, eng::VariantMap{{"a", 1}}, 4, true}),
         {4, 1}},
        {eng::Variant(eng::VariantMap{{"1", 1}}), {}},
        {eng::Variant(), {}},
        {eng::Variant("1,2"), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(idsOf(loadDataEntries(database, c.saved)), c.expected);
    // A null database is accepted and gives an empty list.
    EXPECT_TRUE(loadDataEntries(nullptr, eng::Variant(eng::VariantVector{1})).empty());
}

TEST_F(QuizDatabaseTest, EntriesWithoutIdAreLeftOutOfSavedLists) {
    QuizDatabase database;
    ASSERT_TRUE(database.initWithFile(kDataDir + "/duplicates.plist"));
    // The entry with id -1 is dropped, since that number could not find it again on loading; the
    // repeated 3 stays.
    EXPECT_EQ(vectorOfDataEntriesToVectorOfIds(database.getAllDataEntries()),
              (std::vector<int>{3, 1, 3, 5, 6}));
    // The bound itself is excluded: 3 gives only 5 and 6. For the same reason -1 gives every entry
    // that has an id, in file order.
    EXPECT_EQ(idsOf(database.getDataEntriesWithLargerIds(3)), (std::vector<int>{5, 6}));
    EXPECT_EQ(idsOf(database.getDataEntriesWithLargerIds(-1)), (std::vector<int>{3, 1, 3, 5, 6}));
}

TEST_F(QuizDatabaseTest, ValueMapReadersTreatContainersAndNullAsAbsent) {
    const eng::VariantMap map = {{"int", 4},
                                 {"text", "12"},
                                 {"real", 2.9},
                                 {"null", eng::Variant()},
                                 {"list", eng::VariantVector{1}},
                                 {"dict", eng::VariantMap{{"a", 1}}},
                                 {"flag", true}};
    EXPECT_EQ(getIntFromValueMap(map, "int", -1), 4);
    // Values convert where they can: text "12" gives 12, 2.9 is cut to 2 and true gives 1.
    EXPECT_EQ(getIntFromValueMap(map, "text", -1), 12);
    EXPECT_EQ(getIntFromValueMap(map, "real", -1), 2);
    EXPECT_EQ(getIntFromValueMap(map, "flag", -1), 1);
    // A key that is there but holds null or a container behaves like a missing key: the caller's
    // default comes back, or false from the bool reader, which takes no default.
    for (const char* absent : {"null", "list", "dict", "missing"}) {
        EXPECT_EQ(getIntFromValueMap(map, absent, -1), -1) << absent;
        EXPECT_EQ(getStringFromValueMap(map, absent, "d"), "d") << absent;
        EXPECT_FALSE(getBoolFromValueMap(map, absent)) << absent;
    }
    EXPECT_EQ(getStringFromValueMap(map, "int", ""), "4");
}

}  // namespace
