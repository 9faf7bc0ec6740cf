#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "quiz/Question.h"

// One row of the compiled-in catalogue of quiz modes: everything the factory needs to build and
// configure the mode.
struct QuizModeInitData {
    std::string group;                     // continent, such as "Africa"
    std::string name;                      // unique mode name, such as "AfricaMultiple"
    std::string databaseId;                // such as "AfricaData"
    Question::Type type = Question::None;  // the kind of question (quiz/QuestionKinds.cpp)
    int flags = 0;
    std::vector<std::string> answerFields;    // the table kind: the column fields
    std::vector<std::string> questionFields;  // the table kind: the column header keys
    bool timed = false;
    int avoidSize = 0;
    int completionTarget = 0;  // 0: the number of entries; negative: not completable
    bool countsForExperience = false;
    int experienceToOpen = 0;
    std::string title;
    std::string icon;
    // Optional settings: "max-lives", "question-size", "same-category", "subtitle", "sorted-data".
    std::unordered_map<std::string, std::string> parameters;
};

// One continent as the main menu shows it.
struct ModeGroupDescription {
    int index = 0;
    std::string group;
    std::string titleKey;  // the main menu prefers this key with "-title" appended when it exists
    std::string mapIcon;
};

// Flag bits of a mode, copied into its questions.
namespace QuizModeFlags {
constexpr int kInformationHints = 0x01;  // letter questions offer the entry's "info1"... hints
constexpr int kArticleLink = 0x04;       // letter and flashcard views link to the entry's article
constexpr int kContinueForBulbs = 0x08;  // a lost game may continue for hint bulbs
constexpr int kShowBulbs = 0x10;         // the quiz screen shows the hint-bulb counter
constexpr int kShowTitle = 0x20;         // the quiz screen shows the title, not the question number
}  // namespace QuizModeFlags

// Every mode: each kind for each continent of `g_mainMenuModeGroups`, continent by continent.
const std::vector<QuizModeInitData>& quizModeCatalogue();
// The icon suffix of each kind, in the catalogue's kind order: a continent's icon for a kind is
// "menu/icons/<continent>-<suffix>.png". Its length is the number of kinds.
const std::vector<std::string>& quizModeIconSuffixes();

// The six continents in the order of the main menu.
extern const std::vector<ModeGroupDescription> g_mainMenuModeGroups;
