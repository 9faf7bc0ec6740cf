// Costs of the quiz model: saving the player's record with all 42 modes created, and making
// 10,000 questions of each kind. Uses the game's databases when they are there, otherwise
// databases of the same sizes built in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ptr.h"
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

// Both benchmarks call setUpOnce first, which points storage at a temporary folder and fills the
// DatabaseManager, either from this compile-time resource folder or with the synthetic records.
// The save benchmark then times only the writes of a prepared Player, while the question benchmark
// times the making of a mode together with its questions.
const std::string kResourceDir = VEXILLA_RESOURCE_DIR;

// Ids run from 1 to the size within each database, so the first Africa record is "AfricaData
// country 1" with picture flags/1.png, and the same picture paths recur in the other databases.
void registerSyntheticDatabases() {
    const std::pair<const char*, int> sizes[] = {{"AfricaData", 54},       {"NorthAmericaData", 23},
                                                 {"SouthAmericaData", 12}, {"AsiaData", 48},
                                                 {"AustraliaData", 14},    {"EuropeData", 45}};
    for (const auto& [databaseId, size] : sizes) {
        eng::VariantVector records;
        for (int id = 1; id <= size; ++id) {
            records.emplace_back(eng::VariantMap{
                {"id", id},
                {"name", std::string(databaseId) + " country " + std::to_string(id)},
                {"picture", "\\image{flags/" + std::to_string(id) + ".png}"},
                {"flag-small", "\\image{flags/small/" + std::to_string(id) + ".png}"},
                {"wiki", "Country_" + std::to_string(id)}});
        }
        auto database = std::make_unique<QuizDatabase>();
        // A database is handed to the manager only once it has accepted its records.
        if (database->initWithRecords(records))
            DatabaseManager::manager()->registerDatabase(databaseId, std::move(database));
    }
}

// One-time set-up: a private writable folder and settings file, and the six databases.
void setUpOnce() {
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so this flag keeps the databases and the random sequence from being set up
    // again.
    static bool done = false;
    if (done) return;
    done = true;
    // The process id keeps two runs at the same time out of each other's files.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vexilla-bench-quiz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    eng::Files::instance().setWritablePath((folder / "data").string());
    eng::KeyValueStore::instance().setFilePath((folder / "settings.plist").string());
    eng::seedRandom(42);
    // One file stands for the whole set here; any load count other than six falls through to the
    // synthetic databases.
    if (std::filesystem::exists(kResourceDir + "/sd/data/africa.plist")) {
        eng::Files::instance().setResourceRoot(kResourceDir);
        eng::Files::instance().setSearchPaths({"sd", "sd/data"});
        if (DatabaseManager::manager()->loadGameDatabases() == 6) return;
    }
    registerSyntheticDatabases();
}

void quiz_save_player_data_42_modes(benchmark::State& state) {
    setUpOnce();
    eng::AutoreleasePool pool;
    Player* player = Player::player();
    player->loadAllModes();
    // A game in progress in every mode, so that every saved dictionary is full.
    for (const std::string& name : QuizModeFactory::getInstance()->quizModeNamesInGroup("")) {
        if (QuizData* mode = player->quizModeWithName(name)) {
            mode->currentQuestion();
            // Starts with -8 at i = 0 and then alternates, giving four calls with each sign.
            for (int i = 0; i < 8; ++i) mode->nextQuestion(i % 2 ? 8 : -8);
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(player->savePlayerData());
    state.SetLabel("saving the player's record with a game in progress in each of the 42 modes");
    // Read after the timed loop, because the saves write the file, and before the singletons are
    // destroyed.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(
        eng::Files::instance().getWritablePath() + Storage::currentFileName()));
    // Drops the shared state, so that a later call does not continue these games.
    Player::destroyInstance();
    Storage::destroyInstance();
}
BENCHMARK(quiz_save_player_data_42_modes)->Unit(benchmark::kMicrosecond);

// The kinds that ask questions, as Africa's modes (the largest of the game's databases).
void quiz_generate_10000_questions(benchmark::State& state, const char* kind) {
    setUpOnce();
    const std::string name = std::string("Africa") + kind;
    state.SetLabel("making 10,000 questions of the mode " + name);
    for (auto _ : state) {
        eng::AutoreleasePool pool;
        // The Ptr holds the mode through the drains below, the first of which comes at i = 0,
        // before any question of the loop is made.
        const eng::Ptr<QuizData> mode =
            QuizModeFactory::getInstance()->createQuizModeWithName(name);
        if (!mode) {
            state.SkipWithError("mode cannot be created");
            return;
        }
        mode->currentQuestion();
        // Drains at i = 0, 500 and so on up to 9500, 20 times in all, so the cost of releasing
        // questions is part of the measured time.
        for (int i = 0; i < 10000; ++i) {
            // The autoreleased questions are dropped in batches, as the frame loop would.
            if (i % 500 == 0) eng::AutoreleasePool::current().drain();
            // The argument cycles through -1, 0 and 1 for i = 0, 1 and 2.
            benchmark::DoNotOptimize(mode->nextQuestion(i % 3 - 1));
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
// The second argument becomes the suffix of the reported name and the third arrives as kind, so
// this one runs the mode "AfricaMultiple".
BENCHMARK_CAPTURE(quiz_generate_10000_questions, multiple_choice, "Multiple")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quiz_generate_10000_questions, letters_easy, "Easy")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quiz_generate_10000_questions, sequential, "Sequential")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quiz_generate_10000_questions, letters_hard, "Hard")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quiz_generate_10000_questions, timed_race, "Time")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quiz_generate_10000_questions, flashcards, "Flashcards")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
