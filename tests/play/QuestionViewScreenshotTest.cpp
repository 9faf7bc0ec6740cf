// The sequential grid and both sides of a flashcard on the quiz screen, drawn headless in four
// scripts (Latin, Japanese, Greek, Cyrillic) with the longest European names, to play-screens/
// in the test's build folder. Each picture is checked for what a player would notice: every text
// translated, the content under the header line and above the banner, every flag and name inside
// its button or card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "play/FlashCardLayer.h"
#include "play/SequentialChoiceQuestionLayer.h"
#include "quiz/DataEntry.h"
#include "quiz/QuizDatabase.h"
#include "services/Localization.h"
#include "tests/play/support/QuizScreenshotStage.h"

namespace {

// The time the views take to come in before a picture.
constexpr float kSettle = 0.5f;
const char* const kLongNames[] = {"Bosnia and Herzegovina", "United Kingdom", "North Macedonia",
                                  "Liechtenstein",          "Vatican City",   "Switzerland"};

class QuestionViewScreenshotTest : public QuizScreenshotStage {
  protected:
    // Opens the Europe mode with a question over the first `count` long names in progress.
    QuizLayer* openWithQuestion(const std::string& kind, int type, int count,
                                const std::string& answer, const std::string& asked) {
        QuizData* mode = Player::player()->quizModeWithName("Europe" + kind);
        EXPECT_NE(mode, nullptr);
        if (!mode) return nullptr;
        QuizDatabase* europe = DatabaseManager::manager()->databaseWithId("EuropeData");
        eng::VariantVector ids;
        for (int i = 0; i < count; ++i)
            ids.emplace_back(europe->getDataEntryWithKey("name", kLongNames[i])->getId());
        eng::VariantMap question{{"answer-field", answer},
                                 {"question-field", asked},
                                 {"type", type},
                                 {"entries", ids},
                                 {"question-index", 1}};
        eng::VariantMap saved;
        mode->saveData(saved);
        saved["question"] = question;
        mode->loadData(saved);
        return openMode(mode);
    }

    static void collectTexts(const eng::Node* node, std::vector<std::string>& texts) {
        if (const auto* label = dynamic_cast<const eng::Label*>(node))
            texts.push_back(label->getString());
        for (const auto& child : node->getChildren()) collectTexts(child.get(), texts);
    }
    // The node shows the text of `key` in the current language, maybe broken into lines at
    // spaces; outside English that text differs from the key.
    void expectTranslated(const eng::Node* node, const std::string& key) {
        std::vector<std::string> lines;
        collectTexts(node, lines);
        ASSERT_FALSE(lines.empty()) << key;
        const std::string expected = Localization::getInstance()->localize(key);
        std::size_t shown = 0;
        for (std::string line : lines) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            EXPECT_NE(expected.find(line), std::string::npos) << line;
            shown += line.size();
        }
        EXPECT_EQ(shown + lines.size() - 1, expected.size()) << expected;
        if (std::string(GetParam()) != "en") {
            EXPECT_NE(expected, key);
        }
    }
    [[nodiscard]] float lineBottom() const { return screenRect(quiz->getLineNode()).minY(); }
};

TEST_P(QuestionViewScreenshotTest, SequentialGrid) {
    ASSERT_NE(openWithQuestion("Sequential", Question::SequentialChoice, 6, "picture", "name"),
              nullptr);
    auto* view = dynamic_cast<SequentialChoiceQuestionLayer*>(quiz->getQuestionLayer());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->answerButtons().size(), 6u);
    shoot("sequential", kSettle);

    const float bannerTop = Settings::settings()->bannerTop;
    for (AnswerButton* button : view->answerButtons()) {
        const eng::Rect box = screenRect(button);
        EXPECT_LE(box.maxY(), lineBottom());
        EXPECT_TRUE(inside(box, {0, 0, 720, 1280}));
        for (const auto& child : button->getChildren()) {
            if (child.get() == button->getNormalImage()) continue;
            EXPECT_TRUE(inside(screenRect(child), box)) << "a flag overflows its button";
        }
    }
    const eng::Rect name = screenRect(view->getQuestionNode());
    EXPECT_GE(name.minY(), bannerTop - 0.5f);
    EXPECT_LE(name.maxY(), screenRect(view->answerButtons().back()).minY());
    EXPECT_TRUE(inside(name, {0, 0, 720, 1280}));
    expectTranslated(view->getQuestionNode(), view->getAskedEntry()->valueWithKey("name"));
}

TEST_P(QuestionViewScreenshotTest, FlashcardBothSides) {
    ASSERT_NE(openWithQuestion("Flashcards", Question::Flashcard, 1, "name", "picture"), nullptr);
    auto* view = dynamic_cast<FlashCardLayer*>(quiz->getQuestionLayer());
    ASSERT_NE(view, nullptr);
    shoot("flashcard_front", kSettle);
    const eng::Rect card = screenRect(view->getCard());
    EXPECT_LE(card.maxY(), lineBottom());
    expectTranslated(view->getShowButton(), "Show an Answer");
    expectTranslated(view->getNextButton(), "Next");
    for (MenuItemPicture* button : {view->getShowButton(), view->getNextButton()}) {
        const eng::Rect box = screenRect(button);
        EXPECT_LE(box.maxY(), card.minY());
        EXPECT_GE(box.minY(), Settings::settings()->bannerTop - 0.5f);
        for (const auto& child : button->getChildren()) {
            EXPECT_TRUE(inside(screenRect(child), box)) << "a caption overflows its button";
        }
    }

    tap(view->getShowButton());
    shoot("flashcard_back", kSettle);
    EXPECT_TRUE(inside(screenRect(view->getCard()->getQuestionSide()), card));
    EXPECT_TRUE(inside(screenRect(view->getCard()->getAnswerSide()), card));
    expectTranslated(view->getCard()->getAnswerSide(), kLongNames[0]);
    for (MenuItemPicture* button : {view->getNoButton(), view->getYesButton()}) {
        EXPECT_LE(screenRect(button).maxY(), card.minY());
        EXPECT_GE(screenRect(button).minY(), Settings::settings()->bannerTop - 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, QuestionViewScreenshotTest,
                         testing::Values("en", "ja", "el", "ru"));

}  // namespace
