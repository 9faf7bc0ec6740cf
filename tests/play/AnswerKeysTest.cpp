// Answers given with the keyboard on the quiz screen: the digit keys press the answer buttons
// of multiple choice and the flags of sequential choice in reading order, Space turns a
// flashcard (whatever the focus ring is on) and 1 and 2 rate it, each exactly as a tap would; the
// result panel's ring starts on the offer that costs nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/menus/FocusNavigator.h"
#include "play/AnswerMark.h"
#include "play/FinalLayer.h"
#include "play/FlashCardLayer.h"
#include "play/KeyDigit.h"
#include "play/SequentialChoiceQuestionLayer.h"
#include "quiz/DataEntry.h"
#include "quiz/QuizDataFlashcards.h"
#include "tests/play/support/KeyboardQuizScreenStage.h"

namespace {

class AnswerKeysTest : public KeyboardQuizScreenStage {
  protected:
    FinalLayer* loseAGame(int bulbs, bool byKeys);
    QuizLayer* nextScreen(std::uint64_t lost);
    static eng::KeyCode digit(int n) {
        return static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::KEY_0) + n);
    }
    // The digit of the button: its place in the view's reading order, from 1.
    template <typename Buttons>
    static int placeOf(const Buttons& buttons, const AnswerButton* button) {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] == button) return static_cast<int>(i) + 1;
        return 0;
    }
    [[nodiscard]] std::vector<AnswerButton*> choiceButtons() const {
        std::vector<AnswerButton*> buttons;
        for (int i = 0; i < 4; ++i) buttons.push_back(view()->answerButton(i));
        return buttons;
    }
};

TEST_F(AnswerKeysTest, DigitsAnswerAMultipleChoiceQuestion) {
    ASSERT_NE(open("EuropeMultiple"), nullptr);
    advance(1);
    const int lives = quiz->getQuizData()->getLives();
    AnswerButton* wrong = wrongButton(0);
    const int wrongDigit = placeOf(choiceButtons(), wrong);
    ASSERT_GE(wrongDigit, 1);
    press(digit(wrongDigit));
    EXPECT_TRUE(wrong->used);
    ASSERT_NE(AnswerMark::find(wrong), nullptr);
    EXPECT_EQ(AnswerMark::find(wrong)->getKind(), AnswerMark::Kind::Wrong);
    EXPECT_EQ(quiz->getQuizData()->getLives(), lives - 1);
    press(digit(wrongDigit));  // a used answer is not counted twice
    EXPECT_EQ(quiz->getQuizData()->getLives(), lives - 1);
    press(digit(5));  // no fifth answer
    press(digit(0));
    EXPECT_EQ(quiz->getQuizData()->getLives(), lives - 1);

    const int answered = quiz->getQuizData()->getProgress();
    AnswerButton* right = rightButton();
    press(digit(placeOf(choiceButtons(), right)));
    ASSERT_NE(AnswerMark::find(right), nullptr);
    EXPECT_EQ(AnswerMark::find(right)->getKind(), AnswerMark::Kind::Right);
    advance(1.2f);
    EXPECT_EQ(quiz->getQuizData()->getProgress(), answered + 1);
}

TEST_F(AnswerKeysTest, DigitsFindTheFlagsOfASequentialQuestion) {
    ASSERT_NE(open("EuropeSequential"), nullptr);
    advance(1);
    auto* grid = dynamic_cast<SequentialChoiceQuestionLayer*>(quiz->getQuestionLayer());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->answerButtons().size(), 6u);
    const int shown = quiz->getQuestionsShown();
    for (int find = 0; find < 6; ++find) {
        SCOPED_TRACE(find);
        AnswerButton* asked = grid->buttonForEntry(grid->getAskedEntry());
        press(digit(placeOf(grid->answerButtons(), asked)));
        EXPECT_TRUE(asked->used);
        advance(0.5f);
    }
    advance(1);
    EXPECT_EQ(quiz->getQuestionsShown(), shown + 1);  // six finds: the next question came
}

// The entry each digit would press, by grid place (null where the place is out of play).
std::vector<const DataEntry*> entriesByDigit(const SequentialChoiceQuestionLayer& view) {
    std::vector<const DataEntry*> entries;
    for (int place = 0; place < view.placeCount(); ++place) {
        const AnswerButton* button = view.buttonAtPlace(place);
        entries.push_back(button && !button->used ? button->entry : nullptr);
    }
    return entries;
}

// Each entry's id, -1 for an empty place.
std::vector<int> idsOf(const std::vector<const DataEntry*>& entries) {
    std::vector<int> ids;
    for (const DataEntry* entry : entries) ids.push_back(entry ? entry->getId() : -1);
    return ids;
}

TEST_F(AnswerKeysTest, ADigitNamesTheSameGridPlaceInARestoredQuestion) {
    ASSERT_NE(open("EuropeSequential"), nullptr);
    advance(1);
    auto* running = dynamic_cast<SequentialChoiceQuestionLayer*>(quiz->getQuestionLayer());
    ASSERT_NE(running, nullptr);
    std::vector<int> foundDigits;
    for (int find = 0; find < 2; ++find) {
        const std::vector<const DataEntry*> entries = entriesByDigit(*running);
        const auto asked = std::find(entries.begin(), entries.end(), running->getAskedEntry());
        ASSERT_NE(asked, entries.end());
        foundDigits.push_back(static_cast<int>(asked - entries.begin()) + 1);
        press(digit(foundDigits.back()));
        advance(0.5f);
    }
    // Ids, not entries: the entries of the running question go with the program's restart.
    const std::vector<int> beforeIds = idsOf(entriesByDigit(*running));
    const int lives = quiz->getQuizData()->getLives();
    const DataEntry* asked = running->getAskedEntry();
    const int askedId = asked->getId();
    for (int found : foundDigits) press(digit(found));  // a found flag's place does nothing
    EXPECT_EQ(quiz->getQuizData()->getLives(), lives);
    EXPECT_EQ(running->getAskedEntry(), asked);

    restartProgram();
    ASSERT_NE(open("EuropeSequential"), nullptr);
    advance(1);
    auto* restored = dynamic_cast<SequentialChoiceQuestionLayer*>(quiz->getQuestionLayer());
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(restored->answerButtons().size(), 4u);  // the two found flags have no button
    ASSERT_EQ(restored->getAskedEntry()->getId(), askedId);
    const std::vector<const DataEntry*> after = entriesByDigit(*restored);
    EXPECT_EQ(idsOf(after), beforeIds);

    // Pressed, the empty places do nothing, a wrong flag's digit costs a life on that very
    // flag, and the asked flag's digit finds it.
    for (int found : foundDigits) press(digit(found));
    EXPECT_EQ(quiz->getQuizData()->getLives(), lives);
    for (AnswerButton* button : restored->answerButtons()) EXPECT_TRUE(button->isEnabled());
    const auto wrong = std::find_if(after.begin(), after.end(), [&](const DataEntry* entry) {
        return entry && entry != restored->getAskedEntry();
    });
    ASSERT_NE(wrong, after.end());
    const int wrongPlace = static_cast<int>(wrong - after.begin());
    press(digit(wrongPlace + 1));
    EXPECT_EQ(quiz->getQuizData()->getLives(), lives - 1);
    EXPECT_FALSE(restored->buttonAtPlace(wrongPlace)->isEnabled());
    const auto right = std::find(after.begin(), after.end(), restored->getAskedEntry());
    ASSERT_NE(right, after.end());
    AnswerButton* rightButton = restored->buttonAtPlace(static_cast<int>(right - after.begin()));
    press(digit(static_cast<int>(right - after.begin()) + 1));
    EXPECT_TRUE(rightButton->used);
}

TEST_F(AnswerKeysTest, TheAnswersShowTheirDigitsWhileTheKeyboardIsInUse) {
    ASSERT_NE(open("EuropeMultiple"), nullptr);
    advance(1);
    const std::vector<AnswerButton*> buttons = choiceButtons();
    ASSERT_FALSE(buttons.empty());
    for (AnswerButton* button : buttons) EXPECT_EQ(KeyDigit::find(button), nullptr);
    press(eng::KeyCode::TAB);  // any key
    for (AnswerButton* button : buttons) {
        ASSERT_NE(KeyDigit::find(button), nullptr);
        EXPECT_EQ(KeyDigit::find(button)->getDigit(), placeOf(buttons, button));
    }
    eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
    events->dispatchTouchBegan(0, {2, 2});  // a touch, on no button
    events->dispatchTouchEnded(0, {2, 2});
    for (AnswerButton* button : buttons) EXPECT_EQ(KeyDigit::find(button), nullptr);

    // Six flags: a flag's digit is its grid place, as the keys are.
    ASSERT_NE(open("EuropeSequential"), nullptr);
    advance(1);
    auto* grid = dynamic_cast<SequentialChoiceQuestionLayer*>(quiz->getQuestionLayer());
    ASSERT_NE(grid, nullptr);
    press(eng::KeyCode::TAB);
    for (int place = 0; place < grid->placeCount(); ++place) {
        const AnswerButton* button = grid->buttonAtPlace(place);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(KeyDigit::find(button), nullptr) << place;
        EXPECT_EQ(KeyDigit::find(button)->getDigit(), place + 1);
    }
}

TEST_F(AnswerKeysTest, SpaceTurnsACardAndTheDigitsRateIt) {
    ASSERT_NE(open("AustraliaFlashcards"), nullptr);
    advance(1);
    auto* card = dynamic_cast<FlashCardLayer*>(quiz->getQuestionLayer());
    ASSERT_NE(card, nullptr);
    auto* mode = dynamic_cast<QuizDataFlashcards*>(quiz->getQuizData());
    ASSERT_NE(mode, nullptr);
    const int id = mode->getActiveQuestion()->dataWithIndex(0)->getId();
    const int shown = quiz->getQuestionsShown();
    press(digit(2));  // the front has no ratings
    EXPECT_EQ(card->getYesButton(), nullptr);
    press(eng::KeyCode::SPACE);
    advance(0.3f);
    ASSERT_NE(card->getYesButton(), nullptr);
    press(digit(2));
    advance(0.5f);
    EXPECT_EQ(mode->ratingOf(id),
              QuizDataFlashcards::kUnratedRating + FlashCardLayer::kKnownRating);
    EXPECT_EQ(quiz->getQuestionsShown(), shown + 1);  // the rating brought the next card
}

TEST_F(AnswerKeysTest, SpaceTurnsTheCardWhereverTheRingIs) {
    ASSERT_NE(open("AustraliaFlashcards"), nullptr);
    advance(1);
    auto* card = dynamic_cast<FlashCardLayer*>(quiz->getQuestionLayer());
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(eng::FocusNavigator::instance().showFocusOn(card->getNextButton()));
    const int shown = quiz->getQuestionsShown();
    press(eng::KeyCode::SPACE);
    advance(0.3f);
    ASSERT_EQ(quiz->getQuestionsShown(), shown);  // not passed...
    EXPECT_NE(card->getYesButton(), nullptr);     // ...but turned
}

// Loses a game of multiple choice (one right answer, then three wrong ones) with the keys or
// with taps, holding `bulbs`, and waits for the result panel.
FinalLayer* AnswerKeysTest::loseAGame(int bulbs, bool byKeys) {
    Player::player()->getHints()->setValue(bulbs);
    QuizLayer* screen = open("EuropeMultiple");
    advance(1);
    auto answer = [&](AnswerButton* button) {
        if (byKeys) {
            press(digit(placeOf(choiceButtons(), button)));
        } else {
            tap(button);
        }
    };
    answer(rightButton());
    advance(1.2f);
    for (int i = 0; i < 3; ++i) answer(wrongButton(i));
    advance(2.0f);
    Player::player()->getHints()->setValue(bulbs);
    advance(1 / 60.0f);
    return screen->getFinalLayer();
}

QuizLayer* AnswerKeysTest::nextScreen(std::uint64_t lost) {
    advance(0.6f);
    auto* next = dynamic_cast<QuizLayer*>(
        eng::Stage::instance().getRunningScene()->getChildren().front().get());
    if (next) {
        EXPECT_NE(next->serial(), lost);  // a new screen, not the lost game's
    }
    quiz = nullptr;
    return next;
}

TEST_F(AnswerKeysTest, TheResultsRingStartsOnTheOfferThatCostsNothing) {
    eng::FocusNavigator& navigator = eng::FocusNavigator::instance();
    {
        SCOPED_TRACE("played by keys: the ring is there at once, Enter tries again");
        FinalLayer* result = loseAGame(350, true);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(navigator.getFocusedItem(), result->getFreeOffer());
        EXPECT_EQ(result->getFreeOffer(), result->element("again"));
        press(eng::KeyCode::ENTER);
        EXPECT_EQ(Player::player()->getHints()->getValue(), 350);
        QuizLayer* next = nextScreen(quiz->serial());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getQuizData()->getProgress(), 0);
    }
    {
        SCOPED_TRACE("played by taps: the first Enter only shows the ring");
        FinalLayer* result = loseAGame(350, false);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(navigator.getFocusedItem(), nullptr);
        press(eng::KeyCode::ENTER);
        EXPECT_EQ(navigator.getFocusedItem(), result->getFreeOffer());
        EXPECT_EQ(Player::player()->getHints()->getValue(), 350);
        // Continuing for bulbs is there, one key up, and taken only when the ring is on it.
        press(eng::KeyCode::UP_ARROW);
        ASSERT_EQ(navigator.getFocusedItem(), result->getContinueButton());
        press(eng::KeyCode::ENTER);
        EXPECT_EQ(Player::player()->getHints()->getValue(), 50);
        QuizLayer* next = nextScreen(quiz->serial());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getQuizData()->getProgress(), 1);
    }
}

}  // namespace
