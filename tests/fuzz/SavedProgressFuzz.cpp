// Loads arbitrary bytes as the player's saved progress (data2.dat): the property-list reader,
// the version conversion, every mode's loadData with its checks and clamps, and the save that
// must repair what it read. Oracle: after one save, loading and saving again changes nothing in
// what the game owns (the bulbs and the dictionaries of the catalogue's modes).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "quiz/DatabaseManager.h"
#include "quiz/Player.h"
#include "quiz/QuizData.h"
#include "quiz/QuizDatabase.h"
#include "quiz/QuizModeFactory.h"
#include "quiz/Storage.h"

namespace {

// Small databases for the six continents, ids 1..size, each with the fields the modes ask.
void registerDatabases() {
    const std::pair<const char*, int> sizes[] = {{"AfricaData", 14},      {"NorthAmericaData", 9},
                                                 {"SouthAmericaData", 7}, {"AsiaData", 12},
                                                 {"AustraliaData", 8},    {"EuropeData", 16}};
    for (const auto& [databaseId, size] : sizes) {
        eng::VariantVector records;
        for (int id = 1; id <= size; ++id) {
            records.emplace_back(
                eng::VariantMap{{"id", id},
                                {"name", std::string(databaseId) + " " + std::to_string(id)},
                                {"picture", "flags/" + std::to_string(id) + ".png"},
                                {"flag-small", "small/" + std::to_string(id) + ".png"}});
        }
        auto database = std::make_unique<QuizDatabase>();
        if (database->initWithRecords(records))
            DatabaseManager::manager()->registerDatabase(databaseId, std::move(database));
    }
}

bool setUpOnce() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vexilla-fuzz-saved-progress-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    eng::Files::instance().setWritablePath((folder / "data").string());
    eng::KeyValueStore::instance().setFilePath((folder / "settings.plist").string());
    registerDatabases();
    return true;
}

// The part of the saved root that the game itself writes and must keep stable.
eng::VariantMap ownedPart(const eng::VariantMap& root) {
    const eng::VariantMap& playerData = eng::valueForKey(root, "player-data").asVariantMap();
    const eng::VariantMap& modes = eng::valueForKey(playerData, "quiz-modes").asVariantMap();
    eng::VariantMap owned = {{"version", eng::valueForKey(root, "version")},
                             {"hints", eng::valueForKey(playerData, "hints")}};
    for (const std::string& name : QuizModeFactory::getInstance()->quizModeNamesInGroup("")) {
        owned[name] = eng::valueForKey(modes, name);
    }
    return owned;
}

// Starts the program on the current file, plays one question of every mode and saves.
eng::VariantMap launchPlayAndSave(const std::string& file) {
    eng::AutoreleasePool pool;
    Player::destroyInstance();
    Storage::destroyInstance();
    Player* player = Player::player();
    player->loadAllModes();
    for (const std::string& name : QuizModeFactory::getInstance()->quizModeNamesInGroup("")) {
        if (QuizData* mode = player->quizModeWithName(name)) mode->currentQuestion();
    }
    player->savePlayerData();
    eng::VariantMap saved = eng::Files::instance().readVariantMap(file);
    Player::destroyInstance();
    Storage::destroyInstance();
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUpOnce();
    (void)ready;
    const std::string file = eng::Files::instance().getWritablePath() + Storage::currentFileName();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::seedRandom(7);
    const eng::VariantMap first = ownedPart(launchPlayAndSave(file));
    const eng::VariantMap second = ownedPart(launchPlayAndSave(file));
    if (first != second) {
        std::fprintf(stderr,
                     "SavedProgressFuzz: a second load and save changed the saved progress\n");
        __builtin_trap();
    }
    return 0;
}
