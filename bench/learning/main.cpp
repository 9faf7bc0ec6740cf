// The learning benchmark: how many questions a simulated player needs until they recall 90 % of
// a continent's flags (Africa) or of the world's, with the Multiple mode's draw (a random flag
// outside the recent ones, random wrong answers) and with the review path (the memory model's
// schedule, wrong answers from look-alikes and the player's confusions). The players forget and
// confuse by a model of their own, unlike the scheduler's, in four kinds. A third figure is the
// review path with its schedule taken over by a planner that reads the player's true memory: how
// far any schedule could go with that player. Prints a table.
//   learning_simulation [SEEDS]    (3 seeds by default; the median is shown)
// "never" means not within the simulated 2000 days. LEARNING_TRACE=1 prints the share known at
// the start of every day on stderr.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/learning/SimulatedPlayer.h"
#include "bench/learning/TrueMemoryPlanner.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ptr.h"
#include "engine/core/Random.h"
#include "engine/storage/Files.h"
#include "quiz/DataEntry.h"
#include "quiz/DatabaseManager.h"
#include "quiz/FlagStatistics.h"
#include "quiz/LookalikeTable.h"
#include "quiz/QuizData.h"
#include "quiz/QuizDatabase.h"
#include "quiz/QuizModeCatalogue.h"
#include "quiz/QuizModeFactory.h"
#include "quiz/ReviewPlanner.h"

namespace {

constexpr int kQuestionsPerDay = 20;
constexpr double kSecondsPerQuestion = 15;
constexpr double kGoal = 0.9;
constexpr int kMaxDays = 2000;
constexpr double kStartSeconds = 1.8e9;

const SimulatedPlayer::Kind kKinds[] = {
    {"fast forgetting, little confusion", 0.3, 2.0, 0.3, 0.05, 1},
    {"fast forgetting, much confusion", 0.3, 2.0, 0.3, 0.35, 6},
    {"slow forgetting, little confusion", 2.0, 4.0, 0.6, 0.05, 1},
    {"slow forgetting, much confusion", 2.0, 4.0, 0.6, 0.35, 6},
};

// One way of choosing questions: the next flag and its answers, and what to do with the answer.
struct Strategy {
    std::function<std::pair<DataEntry*, std::vector<DataEntry*>>(double seconds)> ask;
    std::function<void(DataEntry* flag, bool right, DataEntry* chosenWrong, double seconds)> told;
};

// Questions until the player's mean recall at the start of a day reaches the goal; -1 if never.
int questionsToGoal(SimulatedPlayer& player, const std::vector<DataEntry*>& pool,
                    Strategy& strategy) {
    int questions = 0;
    for (int day = 0; day < kMaxDays; ++day) {
        if (std::getenv("LEARNING_TRACE"))
            std::fprintf(stderr, "day %d known %.3f\n", day, player.meanKnown(pool, day));
        if (day > 0 && player.meanKnown(pool, day) >= kGoal) return questions;
        for (int i = 0; i < kQuestionsPerDay; ++i) {
            const double seconds =
                kStartSeconds + day * FlagStatistics::kSecondsPerDay + i * kSecondsPerQuestion;
            auto [flag, answers] = strategy.ask(seconds);
            DataEntry* wrong = nullptr;
            const bool right = player.answer(
                flag, answers, (seconds - kStartSeconds) / FlagStatistics::kSecondsPerDay, wrong);
            strategy.told(flag, right, wrong, seconds);
            ++questions;
        }
    }
    return -1;
}

QuizData* multipleMode(const std::string& databaseId) {
    QuizModeInitData row;
    for (const QuizModeInitData& r : quizModeCatalogue()) {
        if (r.name == "AfricaMultiple") row = r;
    }
    row.databaseId = databaseId;
    row.name = databaseId + "Multiple";
    return QuizModeFactory::getInstance()->createQuizModeFromInitData(row);
}

int runMultiple(const SimulatedPlayer::Kind& kind, const LookalikeTable& table,
                const std::string& databaseId, unsigned seed) {
    eng::seedRandom(seed);
    eng::Ptr<QuizData> mode = multipleMode(databaseId);
    QuizDatabase* database = DatabaseManager::manager()->databaseWithId(databaseId);
    const std::vector<DataEntry*> pool = database->getAllDataEntries();
    SimulatedPlayer player(kind, table, seed);
    Strategy strategy{[&](double) {
                          Question* q = mode->currentQuestion();
                          std::vector<DataEntry*> answers;
                          for (const auto& [entry, parameter] : q->getEntries())
                              answers.push_back(entry);
                          return std::make_pair(q->getSelectedEntry(), answers);
                      },
                      [&](DataEntry*, bool, DataEntry*, double) { mode->nextQuestion(0); }};
    return questionsToGoal(player, pool, strategy);
}

// Who picks the review path's next flag.
enum class Schedule { MemoryModel, TrueMemory };

int runReview(const SimulatedPlayer::Kind& kind, const LookalikeTable& table,
              const std::vector<DataEntry*>& pool, unsigned seed, Schedule schedule) {
    eng::seedRandom(seed);
    FlagStatistics::destroyInstance();
    FlagStatistics* statistics = FlagStatistics::getInstance();
    QuizDatabase* world = DatabaseManager::manager()->databaseWithId("WorldData");
    ReviewPlanner planner(pool, *statistics, table,
                          [world](int id) { return world->getDataEntryWithId(id); });
    SimulatedPlayer player(kind, table, seed);
    TrueMemoryPlanner oracle(pool, player);
    Strategy strategy{[&](double seconds) {
                          DataEntry* flag = schedule == Schedule::MemoryModel
                                                ? planner.nextFlag(seconds)
                                                : oracle.nextFlag((seconds - kStartSeconds) /
                                                                  FlagStatistics::kSecondsPerDay);
                          return std::make_pair(flag, planner.answersFor(flag));
                      },
                      [&](DataEntry* flag, bool right, DataEntry* wrong, double seconds) {
                          statistics->recordAnswer(flag->getId(),
                                                   right ? FlagStatistics::Outcome::Right
                                                         : FlagStatistics::Outcome::Wrong,
                                                   wrong ? wrong->getId() : 0, seconds);
                          planner.answered(flag, right);
                      }};
    return questionsToGoal(player, pool, strategy);
}

int median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    if (std::find(values.begin(), values.end(), -1) != values.end()) return -1;
    return values[values.size() / 2];
}

// Loads the six databases, and the world as one more.
bool loadDatabases(std::vector<std::vector<DataEntry*>>& continents) {
    eng::Files::instance().setResourceRoot(VEXILLA_RESOURCE_DIR);
    eng::Files::instance().setSearchPaths({"sd", "sd/data"});
    eng::VariantVector all;
    for (const auto& file : DatabaseManager::gameDatabaseFiles()) {
        if (!DatabaseManager::manager()->loadDataFromFile(file.file, file.databaseId)) return false;
        for (const eng::Variant& record : eng::Files::instance().readVariantVector(file.file))
            all.push_back(record);
        continents.push_back(
            DatabaseManager::manager()->databaseWithId(file.databaseId)->getAllDataEntries());
    }
    auto world = std::make_unique<QuizDatabase>();
    if (!world->initWithRecords(all)) return false;
    DatabaseManager::manager()->registerDatabase("WorldData", std::move(world));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    eng::AutoreleasePool releasePool;
    // The statistics file of the runs goes to a folder of its own; nothing is saved.
    const auto folder =
        std::filesystem::temp_directory_path() / ("vexilla-learning-" + std::to_string(::getpid()));
    eng::Files::instance().setWritablePath(folder.string());
    std::vector<std::vector<DataEntry*>> continents;
    LookalikeTable table;
    if (!loadDatabases(continents) || !table.load()) {
        std::fprintf(stderr, "learning_simulation: the game's content could not be loaded\n");
        return 1;
    }
    QuizDatabase* world = DatabaseManager::manager()->databaseWithId("WorldData");
    const std::vector<DataEntry*> africaPool = continents[0];
    std::vector<DataEntry*> worldPool;
    for (DataEntry* entry : ReviewPlanner::interleave(continents))
        worldPool.push_back(world->getDataEntryWithId(entry->getId()));

    std::printf(
        "questions until the simulated player recalls %.0f %% of the flags (median of %d seeds; %d "
        "a day)\n",
        kGoal * 100, seeds, kQuestionsPerDay);
    std::printf("%-36s %-7s %9s %9s %6s %12s\n", "player", "pool", "Multiple", "review", "ratio",
                "true memory");
    bool allHalved = true;
    for (const SimulatedPlayer::Kind& kind : kKinds) {
        for (const bool isWorld : {false, true}) {
            std::vector<int> multiple;
            std::vector<int> review;
            std::vector<int> trueMemory;
            for (int s = 0; s < seeds; ++s) {
                const unsigned seed = 1000u + static_cast<unsigned>(s);
                multiple.push_back(
                    runMultiple(kind, table, isWorld ? "WorldData" : "AfricaData", seed));
                const std::vector<DataEntry*>& pool = isWorld ? worldPool : africaPool;
                review.push_back(runReview(kind, table, pool, seed, Schedule::MemoryModel));
                trueMemory.push_back(runReview(kind, table, pool, seed, Schedule::TrueMemory));
                releasePool.drain();
            }
            const int m = median(multiple);
            const int r = median(review);
            const double ratio = (m > 0 && r > 0) ? static_cast<double>(r) / m : -1;
            if (!(r > 0 && (m < 0 || ratio <= 0.5))) allHalved = false;
            const auto count = [](int n) {
                return n < 0 ? std::string("never") : std::to_string(n);
            };
            const std::string shown =
                ratio < 0 ? (r > 0 ? "< 0.5" : "-") : std::to_string(ratio).substr(0, 4);
            std::printf("%-36s %-7s %9s %9s %6s %12s\n", kind.name, isWorld ? "world" : "Africa",
                        count(m).c_str(), count(r).c_str(), shown.c_str(),
                        count(median(trueMemory)).c_str());
        }
    }
    std::printf(
        "review path at most half the questions of the Multiple draw for every player: %s\n",
        allHalved ? "yes" : "no");
    FlagStatistics::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
