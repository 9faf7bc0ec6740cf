/*
 * Looks up rows of the quiz mode catalogue by name or group and builds a mode from one. Building
 * finds the row's database and question kind, lets the kind create the mode, then fills in the
 * fields every kind shares. The order matters: the flags and the answer count of the created mode
 * decide some of the values set after it. Saving and loading pass straight to the mode, and a null
 * mode is ignored.
 */
#include "quiz/QuizModeFactory.h"

#include "quiz/DatabaseManager.h"
#include "quiz/QuestionKinds.h"
#include "quiz/QuizData.h"
#include "quiz/QuizDatabase.h"
#include "services/RemoteConfig.h"

namespace {

constexpr int kDefaultLives = 3;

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
    const QuestionKind* kind = findQuestionKind(row.type);
    if (!kind) return nullptr;
    ModeBuildSettings settings;
    settings.lives = intParameterInRange(row, "max-lives", kDefaultLives, 1, 10);
    settings.hybridInterstitials =
        RemoteConfig::isGlobalInterstitialEnabled() && RemoteConfig::isHybridInterstitialEnabled();

    QuizData* mode = kind->createMode(row, database, settings);
    if (!mode) return nullptr;
    mode->questionType = row.type;
    mode->flags |= row.flags;  // the flags the kind adds come on top of the row's own
    mode->answerFields = row.answerFields;
    mode->questionFields = row.questionFields;
    auto sameCategory = row.parameters.find("same-category");
    if (sameCategory != row.parameters.end()) mode->sameCategoryKey = sameCategory->second;

    const int entryCount = static_cast<int>(database->size());
    // A positive target is used as it stands, 0 means every entry of the database, and a negative
    // one becomes -1: in a database of 50, targets of 20, 0 and -7 give 20, 50 and -1.
    if (row.completionTarget >= 1) {
        mode->completionTarget = row.completionTarget;
    } else {
        mode->completionTarget = row.completionTarget == 0 ? entryCount : -1;
    }
    // Reads the merged flags, so kShowTitle hides the question number whether the row or the kind
    // set it.
    mode->showQuestionNumber = (mode->flags & QuizModeFlags::kShowTitle) == 0;
    mode->timed = row.timed;
    mode->countsForExperience = row.countsForExperience;
    mode->experienceToOpen = row.experienceToOpen;
    mode->title = row.title;
    mode->icon = row.icon;
    mode->subtitle = getStringFromMap(row.parameters, "subtitle", "");

    // Enough entries must stay outside the avoid set for a whole question.
    int avoidLimit = row.avoidSize;
    // With 10 entries, 4 answers and an avoid size of 8, 10 < 12 lowers the limit to 6. With 3
    // entries the limit would be -1: not even one question fits, so there is no mode.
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

int QuizModeFactory::intParameterInRange(const QuizModeInitData& row, const std::string& key,
                                         int fallback, int lo, int hi) {
    // An absent key becomes the text of the fallback, so both cases share one conversion and range
    // check. A max-lives of 12 lies outside 1 to 10 and gives 3.
    const std::string text = getStringFromMap(row.parameters, key, std::to_string(fallback));
    const int value = eng::Variant(text).asInt();
    return (value < lo || value > hi) ? fallback : value;
}
