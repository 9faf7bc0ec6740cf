// The learning benchmark: how many questions a simulated player needs until they recall 90 % of
// a pool's flags (Oceania, Africa, Europe, the world), with the Multiple mode's draw (a random
// flag outside the recent ones, random wrong answers) and with the review path (the memory
// model's schedule, wrong answers from look-alikes and the player's confusions), its model with
// the default parameters and fitted to the player's answers at the start of every day (as the
// review screen does when it opens). The players forget and confuse by models of their own,
// unlike the scheduler's: two learners in several kinds. The yardstick is the review path with its
// schedule taken over by a planner that reads the player's true memory. Besides the questions to
// 90 %, the table gives the share of the pool the player recalls after 30 days, and how far the
// screen's Known count strays from that true share at the start of any day (in points): with the
// default and the fitted parameters on every day; with the fitted ones from the second day on
// (d2+); from the share of flags the player truly recalls with at least 90 % chance a day later,
// the yardstick of Known's own definition (90; 90d2 from the second day on); and the most Known
// claimed beyond the true share (ovr) and beyond that yardstick (90ov), negative when it always
// claimed less.
//   learning_simulation [SEEDS [KIND...]]   (5 seeds by default, the median shown; KIND: index)
// "never" means not within the simulated 2000 days. LEARNING_TRACE=1 prints the share known at
// the start of every day on stderr, and the share the screen shows as known. For experiments,
// LEARNING_POOLS=NAMES keeps the pools named (Oceania, Africa, Europe, world) and
// LEARNING_FITTED_ONLY=1 runs the review path with the fitted model alone.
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
constexpr int kReportDay = 30;
constexpr double kStartSeconds = 1.8e9;

const SimulatedPlayer::Kind kKinds[] = {
    {"A: fast forgetting, little confusion", 0.3, 2.0, 0.3, 0.05, 1},
    {"A: fast forgetting, much confusion", 0.3, 2.0, 0.3, 0.35, 6},
    {"A: slow forgetting, little confusion", 2.0, 4.0, 0.6, 0.05, 1},
    {"A: slow forgetting, much confusion", 2.0, 4.0, 0.6, 0.35, 6},
    {"B: fast forgetting", 0.2, 2.0, 0.3, 0.25, 0, true, 0.7},
    {"B: slow forgetting", 1.5, 3.5, 0.6, 0.25, 0, true, 0.7},
};

// What one run gives.
struct Outcome {
    int questionsToGoal = -1;  // -1: never
    double knownAtReport = 0;  // the true share recalled after kReportDay days
    // The largest gaps of the Known count, in points: from the true share recalled on every day,
    // from it on the second day on (Known is 0 after the first: it asks for right answers on two
    // days), and from the share the player truly recalls with at least the target chance a day
    // later (Known's own yardstick) on every day and from the second on; and the most it
    // claimed beyond the true share and beyond that yardstick's share (negative: it always
    // claimed less).
    double knownError = -1;
    double knownErrorLater = -1;
    double aheadError = -1;
    double aheadErrorLater = -1;
    double overclaim = -100;
    double aheadOverclaim = -100;
};

// The share of `pool` the player truly knows with at least `target` chance at `day`.
double shareKnownWith(const SimulatedPlayer& player, const std::vector<DataEntry*>& pool,
                      double day, double target) {
    const auto known = std::count_if(pool.begin(), pool.end(), [&](const DataEntry* flag) {
        return player.knows(flag, pool, day) >= target;
    });
    return pool.empty() ? 0 : static_cast<double>(known) / static_cast<double>(pool.size());
}

// One way of choosing questions: the next flag and its answers, and what to do with the answer.
struct Strategy {
    std::function<std::pair<DataEntry*, std::vector<DataEntry*>>(double seconds)> ask;
    std::function<void(DataEntry* flag, bool right, DataEntry* chosenWrong, double seconds)> told;
    // At the start of each day (when the player opens a session), and the share the screen
    // shows as known; both may be empty.
    std::function<void(double seconds)> dayStarts;
    std::function<double(double seconds)> shownKnown;
};

// Questions until the player's mean recall at the start of a day reaches the goal, and the
// figures on the way (run for at least kReportDay days).
Outcome questionsToGoal(SimulatedPlayer& player, const std::vector<DataEntry*>& pool,
                        Strategy& strategy) {
    Outcome outcome;
    int questions = 0;
    for (int day = 0; day < kMaxDays; ++day) {
        const double dayStart = kStartSeconds + day * FlagStatistics::kSecondsPerDay;
        const double known = player.meanKnown(pool, day);
        if (std::getenv("LEARNING_TRACE")) {
            std::fprintf(stderr, "day %d known %.3f shown %.3f\n", day, known,
                         strategy.shownKnown ? strategy.shownKnown(dayStart) : -1.0);
        }
        if (day == kReportDay) outcome.knownAtReport = known;
        if (day > 0 && strategy.shownKnown) {
            const double shown = strategy.shownKnown(dayStart);
            const double gap = 100 * std::abs(shown - known);
            const double ahead =
                shareKnownWith(player, pool, day + 1, ReviewPlanner::kTargetRecall);
            const double aheadGap = 100 * std::abs(shown - ahead);
            outcome.knownError = std::max(outcome.knownError, gap);
            outcome.aheadError = std::max(outcome.aheadError, aheadGap);
            outcome.overclaim = std::max(outcome.overclaim, 100 * (shown - known));
            outcome.aheadOverclaim = std::max(outcome.aheadOverclaim, 100 * (shown - ahead));
            if (day > 1) {
                outcome.knownErrorLater = std::max(outcome.knownErrorLater, gap);
                outcome.aheadErrorLater = std::max(outcome.aheadErrorLater, aheadGap);
            }
        }
        if (day > 0 && known >= kGoal && outcome.questionsToGoal < 0)
            outcome.questionsToGoal = questions;
        if (outcome.questionsToGoal >= 0 && day >= kReportDay) return outcome;
        if (strategy.dayStarts) strategy.dayStarts(dayStart);
        for (int i = 0; i < kQuestionsPerDay; ++i) {
            const double seconds = dayStart + i * kSecondsPerQuestion;
            auto [flag, answers] = strategy.ask(seconds);
            DataEntry* wrong = nullptr;
            const bool right = player.answer(
                flag, answers, (seconds - kStartSeconds) / FlagStatistics::kSecondsPerDay, wrong);
            strategy.told(flag, right, wrong, seconds);
            ++questions;
        }
    }
    return outcome;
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

Outcome runMultiple(const SimulatedPlayer::Kind& kind, const LookalikeTable& table,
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
                      [&](DataEntry*, bool, DataEntry*, double) { mode->nextQuestion(0); },
                      {},
                      {}};
    return questionsToGoal(player, pool, strategy);
}

// Who picks the review path's next flag.
enum class Schedule { MemoryModel, FittedModel, TrueMemory };

Outcome runReview(const SimulatedPlayer::Kind& kind, const LookalikeTable& table,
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
                          DataEntry* flag = schedule != Schedule::TrueMemory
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
                      },
                      [&](double) {
                          if (schedule == Schedule::FittedModel) statistics->fitModel();
                      },
                      [&](double seconds) {
                          return static_cast<double>(planner.knownCount(seconds)) /
                                 static_cast<double>(pool.size());
                      }};
    return questionsToGoal(player, pool, strategy);
}

int median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    if (std::find(values.begin(), values.end(), -1) != values.end()) return -1;
    return values[values.size() / 2];
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The medians over the seeds of one way of asking.
struct Figures {
    std::vector<int> questions;
    std::vector<double> known;
    std::vector<double> errors;
    std::vector<double> errorsLater;
    std::vector<double> aheadErrors;
    std::vector<double> aheadErrorsLater;
    std::vector<double> overclaims;
    std::vector<double> aheadOverclaims;
    void add(const Outcome& o) {
        questions.push_back(o.questionsToGoal);
        known.push_back(o.knownAtReport);
        errors.push_back(o.knownError);
        errorsLater.push_back(o.knownErrorLater);
        aheadErrors.push_back(o.aheadError);
        aheadErrorsLater.push_back(o.aheadErrorLater);
        overclaims.push_back(o.overclaim);
        aheadOverclaims.push_back(o.aheadOverclaim);
    }
    [[nodiscard]] int toGoal() const { return median(questions); }
    [[nodiscard]] double knownPercent() const { return 100 * median(known); }
    [[nodiscard]] double error() const { return median(errors); }
};

std::string count(int n) { return n < 0 ? std::string("never") : std::to_string(n); }

std::string ratio(int a, int b) {
    if (a < 0 || b <= 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(a) / b);
    return text;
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
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::size_t> kinds;
    for (int i = 2; i < argc; ++i) {
        const int index = std::atoi(argv[i]);
        if (index >= 0 && index < static_cast<int>(std::size(kKinds)))
            kinds.push_back(static_cast<std::size_t>(index));
    }
    if (kinds.empty()) {
        for (std::size_t i = 0; i < std::size(kKinds); ++i) kinds.push_back(i);
    }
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
    std::vector<DataEntry*> worldPool;
    for (DataEntry* entry : ReviewPlanner::interleave(continents))
        worldPool.push_back(world->getDataEntryWithId(entry->getId()));
    struct Pool {
        const char* name;
        std::string databaseId;
        std::vector<DataEntry*> flags;
    };
    std::vector<Pool> pools;
    for (const auto& [name, id] :
         {std::pair{"Oceania", "AustraliaData"}, std::pair{"Africa", "AfricaData"},
          std::pair{"Europe", "EuropeData"}}) {
        pools.push_back(
            {name, id, DatabaseManager::manager()->databaseWithId(id)->getAllDataEntries()});
    }
    pools.push_back({"world", "WorldData", worldPool});

    std::printf(
        "questions until the simulated player recalls %.0f %% of the flags, share recalled after "
        "%d "
        "days, largest gap of the Known count from the true share (median of %d seeds; %d "
        "questions a day)\n",
        kGoal * 100, kReportDay, seeds, kQuestionsPerDay);
    std::printf(
        "%-37s %-7s | %6s %6s %6s %6s | %5s %5s | %5s %5s %5s %5s | %5s %5s %5s %5s %5s "
        "%5s %5s\n",
        "player", "pool", "random", "review", "fitted", "true", "f/tru", "f/rnd", "30d r", "rev",
        "fit", "true", "err d", "err f", "f d2+", "f 90", "f90d2", "f ovr", "f90ov");
    for (const std::size_t k : kinds) {
        const SimulatedPlayer::Kind& kind = kKinds[k];
        for (const Pool& pool : pools) {
            if (const char* only = std::getenv("LEARNING_POOLS");
                only && std::string(only).find(pool.name) == std::string::npos)
                continue;
            const bool fittedOnly = std::getenv("LEARNING_FITTED_ONLY") != nullptr;
            Figures multiple;
            Figures review;
            Figures fitted;
            Figures trueMemory;
            for (int s = 0; s < seeds; ++s) {
                const unsigned seed = 1000u + static_cast<unsigned>(s);
                fitted.add(runReview(kind, table, pool.flags, seed, Schedule::FittedModel));
                if (fittedOnly) {
                    multiple.add({});
                    review.add({});
                    trueMemory.add({});
                    continue;
                }
                multiple.add(runMultiple(kind, table, pool.databaseId, seed));
                review.add(runReview(kind, table, pool.flags, seed, Schedule::MemoryModel));
                trueMemory.add(runReview(kind, table, pool.flags, seed, Schedule::TrueMemory));
                releasePool.drain();
            }
            std::printf(
                "%-37s %-7s | %6s %6s %6s %6s | %5s %5s | %5.1f %5.1f %5.1f %5.1f | %5.1f %5.1f "
                "%5.1f %5.1f %5.1f %5.1f %5.1f\n",
                kind.name, pool.name, count(multiple.toGoal()).c_str(),
                count(review.toGoal()).c_str(), count(fitted.toGoal()).c_str(),
                count(trueMemory.toGoal()).c_str(),
                ratio(fitted.toGoal(), trueMemory.toGoal()).c_str(),
                ratio(fitted.toGoal(), multiple.toGoal()).c_str(), multiple.knownPercent(),
                review.knownPercent(), fitted.knownPercent(), trueMemory.knownPercent(),
                review.error(), fitted.error(), median(fitted.errorsLater),
                median(fitted.aheadErrors), median(fitted.aheadErrorsLater),
                median(fitted.overclaims), median(fitted.aheadOverclaims));
            std::fflush(stdout);
        }
    }
    FlagStatistics::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
