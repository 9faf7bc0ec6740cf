/*
 * Loads databases from files and finds them by id through two containers: a vector that owns every
 * database registered, and a map that points to the latest one under each id. A new database is
 * handed over only after its file was read, so a failed load leaves both untouched.
 */
#include "quiz/DatabaseManager.h"

#include "quiz/QuizDatabase.h"

namespace {

DatabaseManager* g_manager = nullptr;

}  // namespace

const std::vector<DatabaseManager::DatabaseFile>& DatabaseManager::gameDatabaseFiles() {
    static const std::vector<DatabaseFile> files = {
        {"data/africa.plist", "AfricaData"},
        {"data/northamerica.plist", "NorthAmericaData"},
        {"data/southamerica.plist", "SouthAmericaData"},
        {"data/asia.plist", "AsiaData"},
        {"data/australia.plist", "AustraliaData"},
        {"data/europe.plist", "EuropeData"},
    };
    return files;
}

DatabaseManager::DatabaseManager() = default;
// Defined here, where QuizDatabase is a complete type: the header only declares it, and destroying
// the owning pointers needs its definition.
DatabaseManager::~DatabaseManager() = default;

DatabaseManager* DatabaseManager::manager() {
    if (!g_manager) g_manager = new DatabaseManager();
    return g_manager;
}

void DatabaseManager::destroyInstance() {
    delete g_manager;
    g_manager = nullptr;
}

bool DatabaseManager::loadDataFromFile(const std::string& file, const std::string& databaseId) {
    auto database = std::make_unique<QuizDatabase>();
    if (!database->initWithFile(file)) return false;
    registerDatabase(databaseId, std::move(database));
    return true;
}

void DatabaseManager::registerDatabase(const std::string& databaseId,
                                       std::unique_ptr<QuizDatabase> database) {
    if (!database) return;
    // The raw pointer must be taken before the move below, which leaves `database` null.
    byId_[databaseId] = database.get();
    owned_.push_back(std::move(database));
}

int DatabaseManager::loadGameDatabases() {
    int loaded = 0;
    for (const DatabaseFile& entry : gameDatabaseFiles()) {
        // One failure does not stop the rest: with a single unreadable file the answer is 5.
        if (loadDataFromFile(entry.file, entry.databaseId)) ++loaded;
    }
    return loaded;
}

QuizDatabase* DatabaseManager::databaseWithId(const std::string& databaseId) const {
    auto it = byId_.find(databaseId);
    return it == byId_.end() ? nullptr : it->second;
}
