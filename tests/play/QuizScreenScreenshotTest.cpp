#include <gtest/gtest.h>

#include "play/FinalLayer.h"
#include "tests/play/support/QuizScreenshotStage.h"

namespace {

// The quiz screen drawn headless in several scripts: a question, a wrong and a right answer,
// the result of a loss and of a win, written to play-screens/ in the test's build folder. Each
// picture is checked for what a player would notice: the question below the header line, every
// answer inside its button, the result's elements inside the screen and apart from each other.
class QuizScreenScreenshotTest : public QuizScreenshotStage {
  protected:
    static bool apart(const eng::Rect& a, const eng::Rect& b) {
        return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() ||
               b.maxY() <= a.minY();
    }

    void checkQuestionView() {
        MultipleChoiceQuestionLayer* choice = view();
        ASSERT_NE(choice, nullptr);
        const eng::Rect line = screenRect(quiz->getLineNode());
        EXPECT_LE(screenRect(choice->getQuestionNode()).maxY(), line.minY());
        for (int i = 0; i < 4; ++i) {
            AnswerButton* button = choice->answerButton(i);
            const eng::Rect box = screenRect(button);
            EXPECT_TRUE(inside(box, {0, 0, 720, 1280}));
            for (const auto& child : button->getChildren()) {
                if (child.get() == button->getNormalImage()) continue;
                EXPECT_TRUE(inside(screenRect(child), box)) << "answer " << i << " overflows";
            }
        }
    }

    void checkResult() {
        FinalLayer* result = quiz->getFinalLayer();
        ASSERT_NE(result, nullptr);
        std::vector<eng::Rect> boxes;
        for (const char* name : {"result", "best", "star-conditions", "continue", "video", "again",
                                 "menu", "done", "star", "again-label"}) {
            eng::Node* node = result->element(name);
            if (!node || !node->isVisible()) continue;
            const eng::Rect box = screenRect(node);
            EXPECT_TRUE(inside(box, {0, Settings::settings()->bannerTop, 720, 1280})) << name;
            for (const eng::Rect& other : boxes) EXPECT_TRUE(apart(box, other)) << name;
            boxes.push_back(box);
        }
    }
};

TEST_P(QuizScreenScreenshotTest, QuestionAnswersAndLoss) {
    open("EuropeMultiple");
    checkQuestionView();
    shoot("question");
    tap(wrongButton(0));
    advance(0.3f);
    shoot("wrong");
    tap(rightButton());
    advance(0.15f);
    shoot("right");
    advance(1.0f);
    checkQuestionView();
    shoot("next_question");
    for (int i = 0; i < 3; ++i) tap(wrongButton(i));
    advance(2.0f);
    checkResult();
    shoot("loss");
}

TEST_P(QuizScreenScreenshotTest, WinAndTimedRace) {
    QuizData* mode = Player::player()->quizModeWithName("EuropeMultiple");
    eng::VariantMap saved;
    mode->saveData(saved);
    saved["progress"] = mode->completionTarget - 1;
    saved["best-progress"] = mode->completionTarget - 1;
    mode->loadData(saved);
    openMode(mode);
    answerRight();
    advance(0.5f);
    checkResult();
    shoot("win");

    open("AfricaTime");
    advance(3.0f);
    tap(wrongButton(0));
    advance(0.2f);
    checkQuestionView();
    shoot("time_penalty");
    advance(60.0f, 0.1f);
    checkResult();
    shoot("time_over");
}

INSTANTIATE_TEST_SUITE_P(Languages, QuizScreenScreenshotTest,
                         ::testing::Values("en", "ru", "ja", "el"));

}  // namespace
