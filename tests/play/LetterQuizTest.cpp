// The spelling modes played on the quiz screen: every continent's easy and hard mode shows the
// letter view, a spelt answer pays its prize bulbs and counts, the player's record keeps them,
// and the last answer of a mode brings the result.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Files.h"
#include "play/Letter.h"
#include "play/LetterPlace.h"
#include "play/LetterQuestionLayer.h"
#include "quiz/Storage.h"
#include "support/QuizScreenStage.h"
#include "ui/MenuItemPicture.h"

namespace {

class LetterQuizTest : public QuizScreenStage {
  protected:
    [[nodiscard]] LetterQuestionLayer* letters() const {
        return dynamic_cast<LetterQuestionLayer*>(quiz->getQuestionLayer());
    }
    // Taps the next right letter until the answer is complete.
    void spell() {
        LetterQuestionLayer* view = letters();
        ASSERT_NE(view, nullptr);
        // One letter per box. The next expected letter is asked for afresh each time, so the
        // tapped one must have landed first, hence the pause after the tap. A failed assertion
        // here leaves only this helper, not the calling test.
        for (std::size_t i = 0; i < view->getBoxes().size(); ++i) {
            MenuItemPicture* button = view->buttonWithLetter(view->nextExpectedLetter());
            ASSERT_NE(button, nullptr) << view->nextExpectedLetter();
            tap(button);
            advance(0.2f);
        }
        ASSERT_TRUE(view->isDone());
    }
    void tapContinue() {
        // The continue button arrives only some time after the answer is complete, so it cannot be
        // tapped at once.
        advance(0.4f);
        ASSERT_NE(letters()->getContinueButton(), nullptr);
        tap(letters()->getContinueButton());
        advance(0.1f);
    }
    static int bulbs() { return Player::player()->getHints()->getValue(); }
};

TEST_F(LetterQuizTest, EveryContinentsSpellingModesPayAndCountRightAnswers) {
    for (const char* continent : kContinents) {
        for (const bool easy : {true, false}) {
            const std::string name = std::string(continent) + (easy ? "Easy" : "Hard");
            SCOPED_TRACE(name);
            QuizLayer* screen = open(name);
            ASSERT_NE(screen, nullptr);
            LetterQuestionLayer* first = letters();
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->isEasy(), easy);
            // The prize bulbs stand just left of the settings button.
            const eng::Rect settings = screen->getSettingsButtonNode()->getBoundingBox();
            EXPECT_LT(first->getPrizeBulbs().back()->getBoundingBox().maxX(), settings.minX());
            EXPECT_NEAR(first->getPrizeBulbs().back()->getPositionY(),
                        screen->getSettingsButtonNode()->getPositionY(), 0.5);

            const int before = bulbs();
            spell();
            EXPECT_EQ(bulbs(), before + LetterQuestionLayer::kPrizeBulbs);
            EXPECT_EQ(screen->getQuizData()->getProgress(), 1);
            tapContinue();
            EXPECT_EQ(screen->getQuestionsShown(), 2);  // the next name to spell came
            EXPECT_NE(letters(), nullptr);
        }
    }
    // The bulbs are the player's: saved with the record.
    ASSERT_TRUE(Player::player()->savePlayerData());
    eng::VariantMap saved =
        eng::Files::instance().readVariantMap(storage_->writableFile("data2.dat"));
    ASSERT_TRUE(saved.count("player-data"));
    const eng::VariantMap& player = saved.at("player-data").asVariantMap();
    ASSERT_TRUE(player.count("hints"));
    EXPECT_EQ(player.at("hints").asInt(), bulbs());
}

TEST_F(LetterQuizTest, OpenLetterOnTheQuizScreenCostsTheShownBulbs) {
    QuizLayer* screen = open("EuropeHard");
    ASSERT_NE(letters(), nullptr);
    // Enough for one letter but not two: 12 - 10 leaves 2, and the second tap then changes
    // nothing.
    Player::player()->getHints()->setValue(12);
    tap(letters()->getOpenButton());
    advance(0.3f);
    EXPECT_EQ(bulbs(), 2);
    EXPECT_TRUE(letters()->getBoxes()[0]->confirmed());
    tap(letters()->getOpenButton());
    advance(0.3f);
    EXPECT_EQ(bulbs(), 2);  // too few for another letter
    EXPECT_FALSE(letters()->getBoxes()[1]->occupied());
    EXPECT_FALSE(screen->isResultShown());
}

TEST_F(LetterQuizTest, TheLastAnswerOfAModeBringsTheResult) {
    QuizData* mode = Player::player()->quizModeWithName("AustraliaEasy");
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(mode->isCompletable());
    eng::VariantMap saved;
    // Takes the mode's present state as a map and overwrites two entries before loading it back,
    // so the other saved values stay as they were.
    mode->saveData(saved);
    // One short of the target, so that a single right answer completes the mode. This has to be
    // loaded before the screen opens and the question is answered.
    saved["progress"] = mode->completionTarget - 1;
    saved["best-progress"] = mode->completionTarget - 1;
    mode->loadData(saved);
    QuizLayer* screen = openMode(mode);
    spell();
    tapContinue();
    advance(0.6f);
    EXPECT_TRUE(screen->isResultShown());
    ASSERT_NE(screen->getFinalLayer(), nullptr);
    EXPECT_EQ(screen->getFinalLayer()->getType(), FinalLayer::Type::ModeComplete);
    EXPECT_TRUE(mode->getCompletionFlag());
}

}  // namespace
