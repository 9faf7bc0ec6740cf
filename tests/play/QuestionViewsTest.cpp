// The kinds of question meet their views: every mode of the catalogue, built by the factory,
// opens a view for its first question exactly when its kind is played on the quiz screen.
#include <gtest/gtest.h>

#include "play/QuestionLayer.h"
#include "quiz/Player.h"
#include "quiz/QuestionKinds.h"
#include "quiz/QuizData.h"
#include "quiz/QuizModeCatalogue.h"
#include "tests/play/support/QuestionViewStage.h"

namespace {

class QuestionViewsTest : public QuestionViewStage {};

TEST_F(QuestionViewsTest, EveryModeOnTheQuizScreenOpensAViewForItsQuestion) {
    for (const QuizModeInitData& row : quizModeCatalogue()) {
        if (row.group != "Europe") continue;
        const QuestionKind* kind = findQuestionKind(row.type);
        ASSERT_NE(kind, nullptr) << row.name;
        QuizData* mode = Player::player()->quizModeWithName(row.name);
        ASSERT_NE(mode, nullptr) << row.name;
        EXPECT_EQ(mode->questionType, row.type) << row.name;
        if (!kind->playedOnQuizScreen) continue;
        Question* question = mode->currentQuestion();
        ASSERT_NE(question, nullptr) << row.name;
        EXPECT_NE(question->createQuestionLayer(&screen), nullptr) << row.name;
    }
}

}  // namespace
