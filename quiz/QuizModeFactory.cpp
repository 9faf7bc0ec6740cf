#include "quiz/QuizModeFactory.h"

#include "quiz/DatabaseManager.h"
#include "quiz/QuizDataFlashcards.h"
#include "quiz/QuizDataRandom.h"
#include "quiz/QuizDataSequence.h"
#include "quiz/QuizDatabase.h"
#include "quiz/TableData.h"
#include "services/RemoteConfig.h"

namespace {

// A string, not a literal: assigning a literal here makes GCC 12 warn falsely (-Wrestrict) in
// Release.
const std::string kNumberPrefix = "#";

constexpr int kDefaultLives = 3;
constexpr int kDefaultQuestionSize = 6;
constexpr float kTimedGameSeconds = 60.0f;

// An integer parameter within [lo, hi], or `fallback` when it is absent, not a number or outside.
int parameterInRange(const QuizModeInitData& row, const std::string& key, int fallback, int lo,
                     int hi) {
    const std::string text =
        QuizModeFactory::getStringFromMap(row.parameters, key, std::to_string(fallback));
    const int value = eng::Variant(text).asInt();
    return (value < lo || value > hi) ? fallback : value;
}

// The object of the row's kind with its kind-specific settings; null for an unknown kind.
QuizData* createModeOfKind(const QuizModeInitData& row, QuizDatabase* database, int lives,
                           bool hybrid) {
    using namespace QuizModeFlags;
    QuizData* mode = nullptr;
    switch (row.type) {
        case 1:
        case 5: {
            const bool sequential = row.type == 5;
            if (sequential) {
                mode = QuizDataRandom::create(row.group, row.name, database);
            } else {
                mode = QuizDataSequence::create(row.group, row.name, database,
                                                QuizDataSequence::Shuffled);
            }
            if (!mode) return nullptr;
            mode->answerCount =
                sequential ? parameterInRange(row, "question-size", kDefaultQuestionSize, 1, 20)
                           : 4;
            mode->numberPrefix = kNumberPrefix;
            mode->useGlobalCounter = false;
            mode->interstitialWeight = sequential ? mode->answerCount / 2 : 1;
            if (row.timed) {
                mode->interstitialInterval = 0;
                mode->timeLimit = kTimedGameSeconds;
            } else {
                mode->setMaxLives(lives);
                mode->interstitialInterval = sequential ? 5 : 20;
                mode->flags |= kContinueForBulbs | kShowBulbs;
            }
            break;
        }
        case 2:
        case 3:
            mode = QuizDataSequence::create(
                row.group, row.name, database,
                row.type == 2 ? QuizDataSequence::OrderedThenShuffled : QuizDataSequence::Shuffled);
            if (!mode) return nullptr;
            mode->answerCount = 1;
            mode->interstitialInterval = 20;
            mode->useGlobalCounter = !hybrid;
            mode->interstitialWeight = 2;
            mode->flags |= kShowBulbs;
            break;
        case 4:
            mode = QuizDataFlashcards::create(row.group, row.name, database);
            if (!mode) return nullptr;
            mode->answerCount = 1;
            mode->numberPrefix = kNumberPrefix;
            mode->interstitialInterval = 20;
            mode->useGlobalCounter = false;
            mode->interstitialWeight = 1;
            break;
        case 6:
            mode = TableData::create(
                row.group, row.name, database,
                QuizModeFactory::getStringFromMap(row.parameters, "sorted-data", ""));
            if (!mode) return nullptr;
            mode->answerCount = 1;
            break;
        default:
            return nullptr;
    }
    mode->questionType = row.type;
    return mode;
}

}  // namespace

QuizModeFactory* QuizModeFactory::getInstance() {
    static QuizModeFactory factory;
    return &factory;
}

std::vector<std::string> QuizModeFactory::quizModeNamesInGroup(const std::string& group) const {
    std::vector<std::string> names;
    for (const QuizModeInitData& row : quizModeCatalogue()) {
        if (group.empty() || row.group == group) names.push_back(row.name);
    }
    return names;
}

QuizData* QuizModeFactory::createQuizModeWithName(const std::string& name) const {
    for (const QuizModeInitData& row : quizModeCatalogue()) {
        if (row.name == name) return createQuizModeFromInitData(row);
    }
    return nullptr;
}

QuizData* QuizModeFactory::createQuizModeFromInitData(const QuizModeInitData& row) const {
    QuizDatabase* database = DatabaseManager::manager()->databaseWithId(row.databaseId);
    if (!database) return nullptr;
    const int lives = parameterInRange(row, "max-lives", kDefaultLives, 1, 10);
    const bool hybrid =
        RemoteConfig::isGlobalInterstitialEnabled() && RemoteConfig::isHybridInterstitialEnabled();

    QuizData* mode = createModeOfKind(row, database, lives, hybrid);
    if (!mode) return nullptr;
    mode->flags |= row.flags;  // the flags the kind adds come on top of the row's own
    mode->answerFields = row.answerFields;
    mode->questionFields = row.questionFields;
    auto sameCategory = row.parameters.find("same-category");
    if (sameCategory != row.parameters.end()) mode->sameCategoryKey = sameCategory->second;

    const int entryCount = static_cast<int>(database->size());
    if (row.completionTarget >= 1) {
        mode->completionTarget = row.completionTarget;
    } else {
        mode->completionTarget = row.completionTarget == 0 ? entryCount : -1;
    }
    mode->showQuestionNumber = (mode->flags & QuizModeFlags::kShowTitle) == 0;
    mode->timed = row.timed;
    mode->countsForExperience = row.countsForExperience;
    mode->experienceToOpen = row.experienceToOpen;
    mode->title = row.title;
    mode->icon = row.icon;
    mode->subtitle = getStringFromMap(row.parameters, "subtitle", "");

    // Enough entries must stay outside the avoid set for a whole question.
    int avoidLimit = row.avoidSize;
    if (entryCount < avoidLimit + mode->answerCount) avoidLimit = entryCount - mode->answerCount;
    if (avoidLimit < 0) return nullptr;  // the autorelease pool disposes of the unused mode
    mode->avoidSet.set_max_size(static_cast<unsigned>(avoidLimit));
    return mode;
}

void QuizModeFactory::loadQuizData(QuizData* mode, const eng::VariantMap& map) const {
    if (mode) mode->loadData(map);
}

void QuizModeFactory::saveQuizData(const QuizData* mode, eng::VariantMap& map) const {
    if (mode) mode->saveData(map);
}

std::string QuizModeFactory::getStringFromMap(
    const std::unordered_map<std::string, std::string>& map, const std::string& key,
    const std::string& defaultValue) {
    auto it = map.find(key);
    return it == map.end() ? defaultValue : it->second;
}
