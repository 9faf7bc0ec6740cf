// Every mode that asks about a country tells the player's flag statistics what the answers
// showed: the multiple-choice and timed modes, sequential choice, both spelling modes and the
// flashcards, on every continent. The table modes ask nothing.
#include <gtest/gtest.h>

#include "play/AnswerButton.h"
#include "play/FlashCardLayer.h"
#include "play/Letter.h"
#include "play/LetterPlace.h"
#include "play/LetterQuestionLayer.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "play/SequentialChoiceQuestionLayer.h"
#include "quiz/DataEntry.h"
#include "quiz/FlagStatistics.h"
#include "quiz/Question.h"
#include "quiz/QuizModeCatalogue.h"
#include "tests/play/support/QuizScreenStage.h"

namespace {

using Outcome = FlagStatistics::Outcome;

// Plays real questions on the quiz screen and reads back what FlagStatistics recorded. The clock
// is the fixture's own clock_, so a test decides when a question was asked and how long an answer
// took.
class FlagStatisticsRecordingTest : public QuizScreenStage {
  protected:
    void SetUp() override {
        QuizScreenStage::SetUp();
        // Dropping the singleton makes the next getInstance build a new one, so that a test does
        // not see the object an earlier test used.
        FlagStatistics::destroyInstance();
        FlagStatistics::setClock([this] { return clock_; });
        Player::player()->getHints()->setValue(1000);
    }
    void TearDown() override {
        // The clock function captures this fixture, so it must be taken away before the fixture is
        // destroyed; otherwise a later call would read a dead object.
        FlagStatistics::setClock(nullptr);
        FlagStatistics::destroyInstance();
        QuizScreenStage::TearDown();
    }

    // Answers the question on screen, wrongly first when `wrongFirst`; answers the country asked.
    const DataEntry* answer(bool wrongFirst) {
        QuestionLayer* layer = quiz->getQuestionLayer();
        if (auto* choice = dynamic_cast<MultipleChoiceQuestionLayer*>(layer)) {
            if (wrongFirst) tap(wrongButton(0));
            tap(rightButton());
            return choice->getCorrectEntry();
        }
        if (auto* grid = dynamic_cast<SequentialChoiceQuestionLayer*>(layer)) {
            // Read before any tap, because finding the right button moves the view on to its next
            // name.
            const DataEntry* asked = grid->getAskedEntry();
            for (AnswerButton* button : grid->answerButtons()) {
                // One wrong pick is enough; the loop stops there, and null entries among the
                // buttons are passed over.
                if (wrongFirst && button && button->entry != asked) {
                    tap(button);
                    break;
                }
            }
            tap(grid->buttonForEntry(asked));
            return asked;
        }
        if (auto* letters = dynamic_cast<LetterQuestionLayer*>(layer)) {
            // A spelt answer moves the mode on to its next question.
            const DataEntry* asked = mode_->getActiveQuestion()->getSelectedEntry();
            if (wrongFirst) {
                tap(letters->wrongLetterButton());
                advance(1.0f);  // the easy variant sends the wrong tile home by itself
                // Where the wrong tile stays in its box, a tap on it clears the box. In the easy
                // variant it has already gone home, so this loop finds nothing to do.
                for (const auto& box : letters->getBoxes()) {
                    if (box->getOccupant() && !box->validated()) tap(box->getOccupant());
                }
                advance(1.0f);
            }
            // The next letter is asked for anew on each round, until it is empty. The guard ends
            // the loop after 100 rounds, so a tap that has no effect leads to the failed isDone
            // check and not to a hang.
            for (int guard = 0; guard < 100 && !letters->nextExpectedLetter().empty(); ++guard) {
                tap(letters->buttonWithLetter(letters->nextExpectedLetter()));
                advance(0.5f);
            }
            EXPECT_TRUE(letters->isDone());
            return asked;
        }
        if (auto* card = dynamic_cast<FlashCardLayer*>(layer)) {
            const DataEntry* asked = mode_->getActiveQuestion()->getSelectedEntry();
            tap(card->getShowButton());
            advance(0.6f);
            // A flashcard has no wrong button, so "did not know" stands for the wrong first
            // answer.
            tap(wrongFirst ? card->getNoButton() : card->getYesButton());
            return asked;
        }
        ADD_FAILURE() << "no known question view";
        return nullptr;
    }

    QuizData* mode_ = nullptr;
    double clock_ = 1.8e9;
};

TEST_F(FlagStatisticsRecordingTest, EveryModeThatAsksAboutACountryRecordsTheFirstAnswer) {
    int modes = 0;
    for (const QuizModeInitData& row : quizModeCatalogue()) {
        if (row.type == Question::Table) continue;
        SCOPED_TRACE(row.name);
        mode_ = Player::player()->quizModeWithName(row.name);
        ASSERT_NE(open(row.name), nullptr);
        advance(0.6f);
        // Alternates along the catalogue: the first mode is answered rightly, the second wrongly
        // first, and so on.
        const bool wrongFirst = modes % 2 == 1;
        const DataEntry* asked = answer(wrongFirst);
        ASSERT_NE(asked, nullptr);
        const FlagStatistics::Record* record =
            FlagStatistics::getInstance()->recordOf(asked->getId());
        ASSERT_NE(record, nullptr);
        // Not exactly 1, since an earlier mode in the loop may have asked about the same country.
        EXPECT_GE(record->asked, 1);
        EXPECT_DOUBLE_EQ(record->lastAsked, clock_);
        // Flashcards rate themselves; the others count a wrong first pick as a miss.
        EXPECT_EQ(record->right < record->asked, wrongFirst);
        // Each mode gets its own hour, so lastAsked can equal clock_ only if the current mode
        // wrote the record.
        clock_ += 3600;
        ++modes;
    }
    // Catches modes that drop out of the catalogue or are skipped by mistake, which the loop
    // itself would pass over in silence.
    EXPECT_EQ(modes, 36);
}

TEST_F(FlagStatisticsRecordingTest, ARetryAfterAWrongPickIsNotAnotherAnswer) {
    mode_ = Player::player()->quizModeWithName("EuropeMultiple");
    ASSERT_NE(open("EuropeMultiple"), nullptr);
    advance(0.6f);
    tap(wrongButton(0));
    const DataEntry* wrong = wrongButton(0)->entry;
    tap(wrongButton(1));
    tap(rightButton());
    const FlagStatistics::Record* record =
        FlagStatistics::getInstance()->recordOf(view()->getCorrectEntry()->getId());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->asked, 1);
    EXPECT_EQ(record->right, 0);
    // Two flags were picked wrongly, but just the first is noted as a confusion.
    EXPECT_EQ(record->confusions, (std::map<int, int>{{wrong->getId(), 1}}));
}

TEST_F(FlagStatisticsRecordingTest, ASlowRightAnswerIsHelped) {
    mode_ = Player::player()->quizModeWithName("AsiaMultiple");
    ASSERT_NE(open("AsiaMultiple"), nullptr);
    advance(0.6f);
    // Moves one second past the slow limit while the question is on screen. The answer still
    // counts as right, but its stability must stay below that of entry 999, recorded below as
    // plainly right.
    clock_ += QuestionLayer::kSlowAnswerSeconds + 1;
    const DataEntry* asked = view()->getCorrectEntry();
    tap(rightButton());
    const FlagStatistics::Record* record = FlagStatistics::getInstance()->recordOf(asked->getId());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->right, 1);
    // "Hard" lengthens the memory less than "good" would.
    FlagStatistics::getInstance()->recordAnswer(999, Outcome::Right, 0, clock_);
    EXPECT_LT(record->memory.stability,
              FlagStatistics::getInstance()->recordOf(999)->memory.stability);
}

}  // namespace
