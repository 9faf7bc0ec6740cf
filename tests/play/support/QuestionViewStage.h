#pragma once

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "quiz/DataEntry.h"
#include "quiz/DatabaseManager.h"
#include "quiz/Player.h"
#include "quiz/Question.h"
#include "quiz/QuizDatabase.h"
#include "tests/play/support/PlayStage.h"
#include "tests/play/support/RecordingQuestionDelegate.h"
#include "ui/Settings.h"

// The play stage with a recording quiz screen (`screen`, its line under the header) for the
// question views, questions over European countries, and the texts a node shows.
class QuestionViewStage : public PlayStage {
  protected:
    static constexpr float kLineY = 1180;
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 1280;

    // A question over the first `count` countries of Europe (in file order: Russia, Germany,
    // United Kingdom, France, Italy, Spain, Poland, …) with the given parameters (0 when short).
    static eng::Ptr<Question> makeQuestion(Question::Type type, int count,
                                           const std::string& answerField,
                                           const std::string& questionField, int flags = 0,
                                           const std::vector<int>& parameters = {}) {
        eng::Ptr<Question> question = Question::create(answerField, questionField, type);
        const std::vector<DataEntry*> europe = europeEntries();
        for (int i = 0; i < count && i < static_cast<int>(europe.size()); ++i) {
            const int parameter = i < static_cast<int>(parameters.size()) ? parameters[i] : 0;
            question->addDataEntry(europe[i], parameter);
        }
        question->setFlags(flags);
        return question;
    }

    static std::vector<DataEntry*> europeEntries() {
        QuizDatabase* europe = DatabaseManager::manager()->databaseWithId("EuropeData");
        return europe ? europe->getAllDataEntries() : std::vector<DataEntry*>{};
    }

    // Every text the labels under `node` show, in drawing order.
    static std::vector<std::string> textsIn(const eng::Node* node) {
        std::vector<std::string> texts;
        if (node) collectTexts(node, texts);
        return texts;
    }

    static float bannerTop() { return Settings::settings()->bannerTop; }
    static int hints() { return Player::player()->getHints()->getValue(); }

    // Stands in for the quiz screen.
    RecordingQuestionDelegate screen{kLineY, kWidth};

  private:
    static void collectTexts(const eng::Node* node, std::vector<std::string>& texts) {
        if (const auto* label = dynamic_cast<const eng::Label*>(node))
            texts.push_back(label->getString());
        for (const auto& child : node->getChildren()) collectTexts(child.get(), texts);
    }
};
