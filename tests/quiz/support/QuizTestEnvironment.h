#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/core/Variant.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "quiz/DatabaseManager.h"
#include "quiz/Player.h"
#include "quiz/QuizDatabase.h"
#include "quiz/Storage.h"
#include "services/PlatformHelper.h"
#include "tests/services/support/RecordingHostBridge.h"
#include "tests/support/ForgetProgress.h"
#include "tests/support/SavedFileLocations.h"

// Records of a small database: ids first..first+count-1 with a name and a picture each.
inline eng::VariantVector makeRecords(int count, int first = 1,
                                      const std::string& prefix = "Country") {
    eng::VariantVector records;
    // A count of 5 with first 1 gives ids 1 to 5; a count of zero or less gives an empty list.
    for (int id = first; id < first + count; ++id) {
        eng::VariantMap record;
        record["id"] = id;
        record["name"] = prefix + " " + std::to_string(id);
        // The path has no space where the name has one: id 3 gives "Country 3" but
        // "flags/Country3.png".
        record["picture"] = "flags/" + prefix + std::to_string(id) + ".png";
        record["flag-small"] = "<img src='small/" + std::to_string(id) + ".png'/>";
        records.emplace_back(std::move(record));
    }
    return records;
}

// Builds a database from records and registers it under `databaseId`.
inline QuizDatabase* registerDatabase(const std::string& databaseId,
                                      const eng::VariantVector& records) {
    auto database = std::make_unique<QuizDatabase>();
    // On refused records nothing is registered and the database is destroyed on return, so callers
    // get null.
    if (!database->initWithRecords(records)) return nullptr;
    // Taken before the move below empties the unique_ptr; the pointer is good only as long as the
    // manager keeps the database.
    QuizDatabase* raw = database.get();
    DatabaseManager::manager()->registerDatabase(databaseId, std::move(database));
    return raw;
}

// A null entry turns into -100, so a gap shows at its position in a failed comparison instead of
// ending the test with a bad access.
inline std::vector<int> idsOf(const std::vector<DataEntry*>& entries) {
    std::vector<int> ids;
    for (const DataEntry* entry : entries) ids.push_back(entry ? entry->getId() : -100);
    return ids;
}

// A fixture that gives every test its own writable folder and settings file, fresh singletons,
// a recording host bridge, an autorelease pool and a seeded random generator.
class QuizTestEnvironment : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = std::filesystem::temp_directory_path() /
                  ("vexilla-quiz-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        savedFiles_.emplace();
        eng::Files::instance().setWritablePath((folder_ / "data").string());
        eng::KeyValueStore::instance().setFilePath((folder_ / "settings.plist").string());
        resetSingletons();
        bridge = std::make_shared<RecordingHostBridge>();
        previousBridge_ = PlatformHelper::setHostBridge(bridge);
        eng::seedRandom(20261223);
    }

    void TearDown() override {
        resetSingletons();
        PlatformHelper::setHostBridge(previousBridge_);
        savedFiles_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // What a restart of the program forgets: the player's record and the loaded file.
    // The databases are content and stay.
    static void restart() { forgetProgress(); }

    // Goes further than restart by dropping the databases too; pointers from registerDatabase must
    // not be used after it.
    static void resetSingletons() {
        restart();
        DatabaseManager::destroyInstance();
    }

    // The name is appended as it is; no separator is added here.
    [[nodiscard]] std::string writablePath(const std::string& name) const {
        return eng::Files::instance().getWritablePath() + name;
    }
    void writeSavedFile(const std::string& name, const eng::VariantMap& content) const {
        // A failed ASSERT returns from this helper only, and the calling test carries on.
        ASSERT_TRUE(eng::Files::instance().writeVariantMap(content, writablePath(name)));
    }
    [[nodiscard]] eng::VariantMap readSavedFile(const std::string& name) const {
        return eng::Files::instance().readVariantMap(writablePath(name));
    }

    // The test's own folder; the writable folder is its "data" below it.
    [[nodiscard]] const std::filesystem::path& testFolder() const { return folder_; }

    std::shared_ptr<RecordingHostBridge> bridge;
    // As a member, the pool exists before SetUp runs and is destroyed only after TearDown.
    eng::AutoreleasePool pool;

  private:
    std::filesystem::path folder_;
    std::optional<SavedFileLocations> savedFiles_;
    std::shared_ptr<HostBridge> previousBridge_;
};
