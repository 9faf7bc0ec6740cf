// The sequential and flashcard modes played on the quiz screen: every continent's mode shows
// its view, its answers count as the mode says, and what is saved in the middle of a question
// or a session is there again after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "play/FlashCardLayer.h"
#include "play/SequentialChoiceQuestionLayer.h"
#include "quiz/DataEntry.h"
#include "quiz/QuizDataFlashcards.h"
#include "quiz/Storage.h"
#include "support/QuizScreenStage.h"

namespace {

class ChoiceAndFlashcardQuizTest : public QuizScreenStage {
  protected:
    [[nodiscard]] SequentialChoiceQuestionLayer* sequential() const {
        return dynamic_cast<SequentialChoiceQuestionLayer*>(quiz->getQuestionLayer());
    }
    [[nodiscard]] FlashCardLayer* flashcard() const {
        return dynamic_cast<FlashCardLayer*>(quiz->getQuestionLayer());
    }
    // Finds the name asked now and waits for its button to shrink away.
    void findAsked() {
        SequentialChoiceQuestionLayer* view = sequential();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->getAskedEntry(), nullptr);
        tap(view->buttonForEntry(view->getAskedEntry()));
        advance(0.5f);
    }
    [[nodiscard]] eng::VariantMap savedMode(const std::string& name) const {
        eng::VariantMap saved =
            eng::Files::instance().readVariantMap(storage_->writableFile("data2.dat"));
        return saved["player-data"]
            .asVariantMap()["quiz-modes"]
            .asVariantMap()[name]
            .asVariantMap();
    }
};

TEST_F(ChoiceAndFlashcardQuizTest, EveryContinentsSequentialModeCountsSixFindsAsOneAnswer) {
    for (const char* continent : kContinents) {
        const std::string name = std::string(continent) + "Sequential";
        SCOPED_TRACE(name);
        QuizLayer* screen = open(name);
        ASSERT_NE(screen, nullptr);
        SequentialChoiceQuestionLayer* view = sequential();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->answerButtons().size(), 6u);
        QuizData* mode = screen->getQuizData();
        const int lives = mode->getLives();
        ASSERT_GT(lives, 1);

        // A wrong pick costs a life; it is no answer to the question.
        for (AnswerButton* button : view->answerButtons()) {
            if (button->entry == view->getAskedEntry()) continue;
            tap(button);
            break;
        }
        EXPECT_EQ(mode->getLives(), lives - 1);
        EXPECT_EQ(mode->getProgress(), 0);
        for (int find = 0; find < 5; ++find) findAsked();
        EXPECT_EQ(mode->getProgress(), 0);  // five finds are not an answer yet
        findAsked();
        EXPECT_EQ(mode->getProgress(), 1);
        advance(1.2f);
        EXPECT_EQ(screen->getQuestionsShown(), 2);  // the next question came in
        ASSERT_NE(sequential(), nullptr);
        EXPECT_EQ(sequential()->answerButtons().size(), 6u);
    }
}

TEST_F(ChoiceAndFlashcardQuizTest, ASequentialQuestionGoesOnAfterARestart) {
    open("EuropeSequential");
    ASSERT_NE(sequential(), nullptr);
    findAsked();
    findAsked();
    std::vector<eng::Vec2> places;
    for (AnswerButton* button : sequential()->answerButtons()) {
        if (!button->used) places.push_back(button->getPosition());
    }
    const std::vector<DataEntry*> remaining(sequential()->getQueue().rbegin(),
                                            sequential()->getQueue().rend());
    ASSERT_EQ(remaining.size(), 4u);

    restartProgram();
    open("EuropeSequential");
    SequentialChoiceQuestionLayer* view = sequential();
    ASSERT_NE(view, nullptr);
    std::vector<eng::Vec2> restored;
    for (AnswerButton* button : view->answerButtons()) restored.push_back(button->getPosition());
    EXPECT_EQ(restored, places);  // four buttons in their old places, two empty
    for (DataEntry* expected : remaining) {
        EXPECT_EQ(view->getAskedEntry(), expected);
        findAsked();
    }
    EXPECT_EQ(quiz->getQuizData()->getProgress(), 1);
}

TEST_F(ChoiceAndFlashcardQuizTest, EveryContinentsFlashcardsKeepTheirRatings) {
    std::vector<std::pair<std::string, int>> rated;  // mode, entry id rated "did not know"
    for (const char* continent : kContinents) {
        const std::string name = std::string(continent) + "Flashcards";
        SCOPED_TRACE(name);
        QuizLayer* screen = open(name);
        ASSERT_NE(screen, nullptr);
        FlashCardLayer* view = flashcard();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(screen->getQuestionsShown(), 1);
        const int id = screen->getQuizData()->getActiveQuestion()->dataWithIndex(0)->getId();
        EXPECT_EQ(screen->getQuestionNumber()->getValue(), id);  // the card's number is its id
        tap(view->getShowButton());
        advance(0.3f);
        tap(view->getNoButton());
        advance(0.5f);
        EXPECT_EQ(screen->getQuestionsShown(), 2);  // the rating brought the next card
        ASSERT_NE(flashcard(), nullptr);
        auto* mode = dynamic_cast<QuizDataFlashcards*>(screen->getQuizData());
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->ratingOf(id),
                  QuizDataFlashcards::kUnratedRating + FlashCardLayer::kUnknownRating);
        rated.emplace_back(name, id);
    }

    restartProgram();
    for (const auto& [name, id] : rated) {
        SCOPED_TRACE(name);
        EXPECT_EQ(savedMode(name)["rating-table"].asVariantMap()[std::to_string(id)].asInt(), 18);
        auto* mode = dynamic_cast<QuizDataFlashcards*>(Player::player()->quizModeWithName(name));
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->ratingOf(id), 18);
    }
}

TEST_F(ChoiceAndFlashcardQuizTest, PassingAndKnowingLowerACardsRating) {
    QuizLayer* screen = open("AustraliaFlashcards");
    auto* mode = dynamic_cast<QuizDataFlashcards*>(screen->getQuizData());
    ASSERT_NE(mode, nullptr);
    const int passed = mode->getActiveQuestion()->dataWithIndex(0)->getId();
    tap(flashcard()->getNextButton());
    advance(0.5f);
    EXPECT_EQ(mode->ratingOf(passed), 5);  // 10 − 5, and the "0" report after it changes nothing
    const int known = mode->getActiveQuestion()->dataWithIndex(0)->getId();
    tap(flashcard()->getShowButton());
    advance(0.3f);
    tap(flashcard()->getYesButton());
    advance(0.5f);
    EXPECT_EQ(mode->ratingOf(known), known == passed ? 0 : 2);
    EXPECT_EQ(screen->getQuestionsShown(), 3);
}

}  // namespace
