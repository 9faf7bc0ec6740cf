#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QuizDatabase;

// The registry of the loaded continent databases by id ("AfricaData"). It owns them; they live
// until `destroyInstance`, so the entry pointers that modes and questions hold stay valid.
class DatabaseManager {
  public:
    // The six databases of the game in their order of loading: file and database id.
    struct DatabaseFile {
        const char* file;
        const char* databaseId;
    };
    static const std::vector<DatabaseFile>& gameDatabaseFiles();

    static DatabaseManager* manager();
    static void destroyInstance();

    // Loads a database and registers it; false (and nothing registered) when it cannot be read.
    // A database registered earlier under the same id stays alive for the modes that use it.
    bool loadDataFromFile(const std::string& file, const std::string& databaseId);
    // Registers a database built elsewhere (tests, tools); same replacement rule.
    void registerDatabase(const std::string& databaseId, std::unique_ptr<QuizDatabase> database);
    // Loads every database of `gameDatabaseFiles`; answers how many could be read.
    int loadGameDatabases();

    [[nodiscard]] QuizDatabase* databaseWithId(const std::string& databaseId) const;

    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;
    ~DatabaseManager();

  private:
    DatabaseManager();

    std::unordered_map<std::string, QuizDatabase*> byId_;
    std::vector<std::unique_ptr<QuizDatabase>> owned_;
};
