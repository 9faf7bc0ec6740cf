#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Variant.h"
#include "quiz/QuizModeCatalogue.h"

class QuizData;

// Turns catalogue rows into configured modes: the kind's own settings (its row in
// quiz/QuestionKinds.cpp builds the variant), then what every kind shares: flags, fields,
// completion, titles and the limits that follow from the size of the continent's database.
// Holds no state.
class QuizModeFactory {
  public:
    static QuizModeFactory* getInstance();

    // The names of a continent's modes in catalogue order; all 42 for an empty group.
    [[nodiscard]] std::vector<std::string> quizModeNamesInGroup(const std::string& group) const;
    // The mode of the first row with that name (autoreleased), or null.
    [[nodiscard]] QuizData* createQuizModeWithName(const std::string& name) const;
    // Null when the row's database is not loaded, is too small for a question, or the kind is
    // unknown.
    [[nodiscard]] QuizData* createQuizModeFromInitData(const QuizModeInitData& row) const;

    void loadQuizData(QuizData* mode, const eng::VariantMap& map) const;
    void saveQuizData(const QuizData* mode, eng::VariantMap& map) const;

    static std::string getStringFromMap(const std::unordered_map<std::string, std::string>& map,
                                        const std::string& key, const std::string& defaultValue);
    // The row's integer parameter within [lo, hi], or `fallback` when it is absent, not a number
    // or outside.
    static int intParameterInRange(const QuizModeInitData& row, const std::string& key,
                                   int fallback, int lo, int hi);

  private:
    QuizModeFactory() = default;
};
