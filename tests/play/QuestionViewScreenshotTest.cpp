// Draws the sequential grid and both sides of a flashcard in four scripts (Latin, Japanese,
// Greek, Cyrillic) with the shipped string tables and pictures, to play-screens/ in the test's
// build folder, and checks that every text is translated and stays inside its button or card.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/ColorLayer.h"
#include "play/AnswerButton.h"
#include "play/FlashCardLayer.h"
#include "play/SequentialChoiceQuestionLayer.h"
#include "quiz/QuizDatabase.h"
#include "tests/play/support/QuestionViewStage.h"

namespace {

const char* const kLongNames[] = {"Bosnia and Herzegovina", "United Kingdom", "North Macedonia",
                                  "Liechtenstein",          "Vatican City",   "Switzerland"};

class QuestionViewScreenshotTest : public QuestionViewStage,
                                   public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        QuestionViewStage::SetUp();
        ASSERT_TRUE(Localization::getInstance()->setLocale(GetParam()));
        europe_ = DatabaseManager::manager()->databaseWithId("EuropeData");
        ASSERT_NE(europe_, nullptr);
        scene_->addChild(eng::ColorLayer::create({250, 250, 250, 255}), -1);
    }
    void TearDown() override {
        Localization::getInstance()->setLocale("en");
        QuestionViewStage::TearDown();
    }

    eng::Ptr<Question> europeQuestion(Question::Type type, int count, const std::string& answer,
                                      const std::string& asked) {
        eng::Ptr<Question> question = Question::create(answer, asked, type);
        for (int i = 0; i < count; ++i) {
            question->addDataEntry(europe_->getDataEntryWithKey("name", kLongNames[i]), 0);
        }
        return question;
    }

    void shoot(const std::string& view) {
        advance(0.5f);
        const std::filesystem::path folder = "play-screens";
        std::filesystem::create_directories(folder);
        const std::string file = view + "-" + GetParam() + ".png";
        ASSERT_TRUE(eng::Stage::instance().saveScreenshot((folder / file).string()));
    }

    static eng::Rect screenRect(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        const eng::Vec2 low = node->convertToWorldSpace({0, 0});
        const eng::Vec2 high = node->convertToWorldSpace({size.width, size.height});
        return {low, {high.x - low.x, high.y - low.y}};
    }
    static bool inside(const eng::Rect& inner, const eng::Rect& outer) {
        const float slack = 0.5f;
        return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
               inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
    }
    // The text of `key` in the current language, maybe wrapped into lines; outside English it
    // must differ from the key.
    void expectTranslated(const std::vector<std::string>& lines, const std::string& key) {
        const std::string expected = Localization::getInstance()->localize(key);
        std::size_t shownBytes = 0;
        for (std::string line : lines) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            EXPECT_NE(expected.find(line), std::string::npos) << line;
            shownBytes += line.size();
        }
        EXPECT_EQ(shownBytes + lines.size() - 1, expected.size()) << expected;  // one space a break
        if (std::string(GetParam()) != "en") {
            EXPECT_NE(expected, key);
        }
    }

    QuizDatabase* europe_ = nullptr;
};

TEST_P(QuestionViewScreenshotTest, SequentialGrid) {
    eng::Ptr<Question> question = europeQuestion(Question::SequentialChoice, 6, "picture", "name");
    SequentialChoiceQuestionLayer* view = SequentialChoiceQuestionLayer::create(&screen, question);
    ASSERT_NE(view, nullptr);
    scene_->addChild(view, 5);
    shoot("sequential");

    const eng::Rect screenArea{0, 0, kWidth, kHeight};
    for (AnswerButton* button : view->answerButtons()) {
        ASSERT_FALSE(button->getChildren().empty());
        EXPECT_TRUE(inside(screenRect(button), screenArea));
        for (const auto& child : button->getChildren()) {
            if (child.get() == button->getNormalImage()) continue;
            EXPECT_TRUE(inside(screenRect(child.get()), screenRect(button)));
        }
    }
    eng::Node* name = view->getQuestionNode();
    EXPECT_TRUE(inside(screenRect(name), screenArea));
    expectTranslated(textsIn(name), view->getAskedEntry()->valueWithKey("name"));
}

TEST_P(QuestionViewScreenshotTest, FlashcardBothSides) {
    eng::Ptr<Question> question = europeQuestion(Question::Flashcard, 1, "name", "picture");
    FlashCardLayer* view = FlashCardLayer::create(&screen, question);
    ASSERT_NE(view, nullptr);
    scene_->addChild(view, 5);
    shoot("flashcard-front");
    expectTranslated(textsIn(view->getShowButton()), "Show an Answer");
    expectTranslated(textsIn(view->getNextButton()), "Next");
    for (MenuItemPicture* button : {view->getShowButton(), view->getNextButton()}) {
        for (const auto& child : button->getChildren()) {
            EXPECT_TRUE(inside(screenRect(child.get()), screenRect(button)));
        }
    }

    tap(view->getShowButton());
    shoot("flashcard-back");
    const eng::Rect card = screenRect(view->getCard());
    EXPECT_TRUE(inside(screenRect(view->getCard()->getQuestionSide()), card));
    EXPECT_TRUE(inside(screenRect(view->getCard()->getAnswerSide()), card));
    expectTranslated(textsIn(view->getCard()->getAnswerSide()), kLongNames[0]);
    EXPECT_LT(screenRect(view->getNoButton()).maxY(), card.minY());
}

INSTANTIATE_TEST_SUITE_P(Languages, QuestionViewScreenshotTest,
                         testing::Values("en", "ja", "el", "ru"));

}  // namespace
