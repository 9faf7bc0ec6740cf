/*
 * Drives a live question view by tapping its buttons and reads the outcome from the calls the quiz
 * screen received, the audio log and the parameters stored on the question. Tests build a view
 * with makeView, pick a button through buttonForEntry or wrongButton, and move time on with
 * advance. A tap changes the asked entry, tints, marks and stored parameter at once, while the
 * hiding of a found button is checked after time has passed. take empties the call list, so a
 * later comparison covers just the calls made since.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "play/AnswerButton.h"
#include "play/AnswerMark.h"
#include "play/SequentialChoiceQuestionLayer.h"
#include "play/SequentialQueue.h"
#include "services/Localization.h"
#include "tests/play/support/LastingMark.h"
#include "tests/play/support/QuestionViewStage.h"
#include "ui/NodeGeometry.h"

namespace {

using Calls = std::vector<std::string>;
constexpr int kBulbFlag = SequentialChoiceQuestionLayer::kBulbRewardFlag;

// Keeps the question beside the view, so a test can compare buttons with the question's own
// entries and parameters.
class SequentialChoiceQuestionLayerTest : public QuestionViewStage {
  protected:
    // Parameters follow entry order: none for a fresh question, -1 for an entry already found, a
    // positive number for a saved place in the queue. The result may be null, so tests assert on
    // it before use.
    SequentialChoiceQuestionLayer* makeView(int count = 6, int flags = 0,
                                            const std::vector<int>& parameters = {}) {
        question =
            makeQuestion(Question::SequentialChoice, count, "picture", "name", flags, parameters);
        SequentialChoiceQuestionLayer* view =
            SequentialChoiceQuestionLayer::create(&screen, question);
        if (view) scene_->addChild(view, 5);
        return view;
    }

    // The name the view asks for now.
    static std::string askedName(const SequentialChoiceQuestionLayer* view) {
        const std::vector<std::string> texts = textsIn(view->getQuestionNode());
        return texts.empty() ? std::string() : texts.front();
    }

    // A button of an entry other than the one asked, still usable.
    static AnswerButton* wrongButton(const SequentialChoiceQuestionLayer* view) {
        // Takes the first match in button order. A wrongly picked button is disabled and a found
        // one is used, so both are passed over; null means no candidate is left.
        for (AnswerButton* button : view->answerButtons()) {
            if (button->entry != view->getAskedEntry() && button->isEnabled() && !button->used) {
                return button;
            }
        }
        return nullptr;
    }

    // The quiz screen's calls since the last take.
    Calls take() { return std::exchange(screen.calls, {}); }

    eng::Ptr<Question> question;
};

TEST_F(SequentialChoiceQuestionLayerTest, FlagsFillTheGridAndOneNameIsAsked) {
    SequentialChoiceQuestionLayer* view = makeView();
    ASSERT_NE(view, nullptr);
    const SequentialGrid& grid = view->getGrid();
    EXPECT_EQ(grid.usedColumns, 2);
    EXPECT_EQ(grid.rows, 3);
    EXPECT_FLOAT_EQ(grid.gridTop, kLineY - 0.01f * kHeight);
    EXPECT_FLOAT_EQ(grid.questionBottom, bannerTop());

    // With nothing found yet, button index, slot and entry index coincide, so one counter checks
    // all three.
    const std::vector<AnswerButton*> buttons = view->answerButtons();
    ASSERT_EQ(buttons.size(), 6u);
    for (int slot = 0; slot < 6; ++slot) {
        AnswerButton* button = buttons[slot];
        EXPECT_EQ(button->entry, question->dataWithIndex(slot));
        EXPECT_EQ(button->getPosition(), grid.slotCenter(slot)) << slot;
        EXPECT_EQ(button->getContentSize(), grid.buttonSize);
        EXPECT_EQ(button->getNormalColor(), AnswerButton::kNormalColor);
        EXPECT_EQ(button->getSelectedColor(), Settings::settings()->buttonColor);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->getName(), SequentialChoiceQuestionLayer::kAnswerName);
        EXPECT_FALSE(button->getChildren().empty());  // the flag
    }

    ASSERT_NE(view->getAskedEntry(), nullptr);
    // The view shows the localized name, so the entry's raw value goes through the same lookup
    // before the comparison.
    EXPECT_EQ(askedName(view),
              Localization::getInstance()->localize(view->getAskedEntry()->valueWithKey("name")));
    eng::Node* name = view->getQuestionNode();
    EXPECT_EQ(name->getPosition(), grid.questionCenter());
    // Measured after scaling; the 0.01 absorbs float rounding when the name is fitted exactly to
    // its area.
    EXPECT_LE(scaledSize(name).width, grid.questionArea().width + 0.01f);
    EXPECT_LE(scaledSize(name).height, grid.questionArea().height + 0.01f);
    EXPECT_TRUE(screen.calls.empty());
}

// Plays a whole question: the wrong pick is reported at once, finds one to five tell the screen
// nothing, and the sixth produces the single "score 1 0".
TEST_F(SequentialChoiceQuestionLayerTest, SixFindsWithAWrongPickMakeOneRightAnswer) {
    SequentialChoiceQuestionLayer* view = makeView(6, kBulbFlag);
    ASSERT_NE(view, nullptr);
    const int bulbsBefore = hints();
    std::set<std::string> asked;

    // A wrong pick: red, disabled, one lost life reported at the button.
    AnswerButton* wrong = wrongButton(view);
    ASSERT_NE(wrong, nullptr);
    // Empties the log so that the exact comparison below sees just this tap's sound.
    audio->clear();
    tap(wrong);
    EXPECT_EQ(take(), (Calls{"score 0 0"}));
    EXPECT_EQ(screen.positions.back(), wrong->getPosition());
    EXPECT_EQ(*audio, AudioLog{effect("wrong.mp3")});
    EXPECT_EQ(wrong->currentTint(), SequentialChoiceQuestionLayer::kWrongColor);
    ASSERT_NE(AnswerMark::find(wrong), nullptr);
    EXPECT_EQ(AnswerMark::find(wrong)->getKind(), AnswerMark::Kind::Wrong);
    EXPECT_FALSE(wrong->isEnabled());
    tap(wrong);  // disabled: nothing more
    EXPECT_TRUE(screen.calls.empty());

    for (int find = 1; find <= 6; ++find) {
        SCOPED_TRACE(find);
        // Read before the tap, because a find moves getAskedEntry on and the checks below need the
        // entry just found.
        DataEntry* entry = view->getAskedEntry();
        ASSERT_NE(entry, nullptr);
        asked.insert(askedName(view));
        AnswerButton* right = view->buttonForEntry(entry);
        audio->clear();
        tap(right);
        EXPECT_TRUE(right->used);
        EXPECT_EQ(right->currentTint(), SequentialChoiceQuestionLayer::kCorrectColor);
        ASSERT_NE(AnswerMark::find(right), nullptr);
        EXPECT_EQ(AnswerMark::find(right)->getKind(), AnswerMark::Kind::Right);
        // The next name reopens the wrong pick without its cross.
        if (find == 1) {
            EXPECT_EQ(AnswerMark::find(wrong), nullptr);
        }
        // Already kFound before the shrink has run for a single tick, so the stored progress does
        // not depend on the animation finishing.
        EXPECT_EQ(question->getDataParameterWithDataEntry(entry), sequential_queue::kFound);
        EXPECT_EQ(*audio, AudioLog{effect("hint.mp3")});
        EXPECT_EQ(hints(), bulbsBefore + find);  // one bulb a find
        advance(0.45f);
        EXPECT_FALSE(right->isVisible());  // shrunk away
        EXPECT_EQ(right->getScale(), 0.0f);
        if (find < 6) {
            // Not reported; the next name comes and the red button is usable again, in white.
            EXPECT_TRUE(screen.calls.empty());
            EXPECT_NE(view->getAskedEntry(), entry);
            if (find == 1) {
                EXPECT_TRUE(wrong->isEnabled());
                EXPECT_EQ(wrong->currentTint(), SequentialChoiceQuestionLayer::kReopenedColor);
            }
        }
    }
    // A set drops repeats: six questions with one name asked twice would leave five here.
    EXPECT_EQ(asked.size(), 6u);  // every name once
    // The last find is the one right answer; the name slides out, then the question is done.
    EXPECT_EQ(take(), (Calls{"score 1 0", "enable 0"}));
    advance(0.2f);
    EXPECT_EQ(take(), (Calls{"enable 1", "done"}));
    // A further second shows that "done" is not sent twice.
    advance(1.0f);
    EXPECT_TRUE(screen.calls.empty());
}

// The highest saved number is asked first: 6 belongs to the sixth entry, 5 to the third, 4 to the
// first and 3 to the fifth. The numbers start at 3, so their order matters and not their exact
// values.
TEST_F(SequentialChoiceQuestionLayerTest, ARestoredQuestionKeepsPlacesAndOrder) {
    // Entries 2 and 4 were found; 6 is asked next, then 3, 1 and 5.
    SequentialChoiceQuestionLayer* view = makeView(6, 0, {4, -1, 5, -1, 3, 6});
    ASSERT_NE(view, nullptr);
    const std::vector<AnswerButton*> buttons = view->answerButtons();
    ASSERT_EQ(buttons.size(), 4u);
    // Found entries get no button but their slots stay empty, so button index and slot differ
    // here: buttons[1] sits in slot 2.
    const int slots[] = {0, 2, 4, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->entry, question->dataWithIndex(slots[i]));
        EXPECT_EQ(buttons[i]->getPosition(), view->getGrid().slotCenter(slots[i]));
    }
    std::vector<std::string> order;
    while (DataEntry* entry = view->getAskedEntry()) {
        order.push_back(entry->valueWithKey("name"));
        tap(view->buttonForEntry(entry));
        // Ends the loop after the fourth tap whatever getAskedEntry returns then, so it cannot run
        // on if the last entry stays asked.
        if (order.size() == 4) break;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Spain", "United Kingdom", "Russia", "Italy"}));
}

TEST_F(SequentialChoiceQuestionLayerTest, TheCheckStaysStillWhileTheFoundFlagShrinks) {
    SequentialChoiceQuestionLayer* view = makeView();
    ASSERT_NE(view, nullptr);
    advance(1);
    AnswerButton* right = view->buttonForEntry(view->getAskedEntry());
    ASSERT_NE(right, nullptr);
    tap(right);
    // The mark has to outlast the button it judges. The helper expects exactly one, watches it for
    // 0.6 s and then gives it 0.5 s to go, so the flag below is checked 1.1 s after the tap.
    expectLastingMark(AnswerMark::Kind::Right, [](float s) { advance(s); });
    EXPECT_FALSE(right->isVisible());
}

TEST_F(SequentialChoiceQuestionLayerTest, ShowCorrectAnswerMarksTheNameShownNow) {
    SequentialChoiceQuestionLayer* view = makeView();
    ASSERT_NE(view, nullptr);
    // One find first, so that the name shown now is not the first one asked; marking a stale entry
    // would fail.
    tap(view->buttonForEntry(view->getAskedEntry()));
    DataEntry* shown = view->getAskedEntry();
    view->showCorrectAnswer();
    for (AnswerButton* button : view->answerButtons()) {
        // The found button is green from its own tap and would upset the comparison.
        if (button->used) continue;
        // Comparing two truth values tests both directions: the asked button must be green and the
        // other unused ones must not be.
        EXPECT_EQ(button->currentTint() == SequentialChoiceQuestionLayer::kCorrectColor,
                  button->entry == shown);
    }
}

TEST_F(SequentialChoiceQuestionLayerTest, EnterAnimationBracketsTheHostsControls) {
    SequentialChoiceQuestionLayer* view = makeView();
    ASSERT_NE(view, nullptr);
    view->startEnterAnimation();
    EXPECT_EQ(take(), (Calls{"enable 0"}));
    EXPECT_EQ(view->getPendingAnimations(), 6);
    for (int slot = 0; slot < 6; ++slot) {
        AnswerButton* button = view->answerButtons()[slot];
        EXPECT_FALSE(button->isEnabled());
        // Buttons start one kWidth to the right of their slots and stay disabled until they
        // arrive, so a tap cannot pick a moving flag.
        EXPECT_FLOAT_EQ(button->getPositionX(), view->getGrid().slotCenter(slot).x + kWidth);
    }
    EXPECT_EQ(view->getQuestionNode()->getOpacity(), 100);
    advance(0.5f);
    EXPECT_EQ(take(), (Calls{"enable 1"}));
    for (int slot = 0; slot < 6; ++slot) {
        AnswerButton* button = view->answerButtons()[slot];
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->getPosition(), view->getGrid().slotCenter(slot));
    }
    EXPECT_EQ(view->getQuestionNode()->getOpacity(), 255);
}

TEST_F(SequentialChoiceQuestionLayerTest, AQuestionFoundToTheEndCountsAndEndsAtOnce) {
    // Six times -1 leaves nothing to ask. No time is advanced before the calls are taken, so the
    // report must come while the view is being set up, without the "enable" pair that accompanies
    // an animation.
    SequentialChoiceQuestionLayer* view = makeView(6, 0, {-1, -1, -1, -1, -1, -1});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->answerButtons().empty());
    EXPECT_EQ(view->getQuestionNode(), nullptr);
    EXPECT_EQ(take(), (Calls{"score 1 0", "done"}));
}

TEST_F(SequentialChoiceQuestionLayerTest, NineEntriesUseThreeColumns) {
    // Nine is where a third column starts: eight entries still fit in two columns of four rows.
    SequentialChoiceQuestionLayer* view = makeView(9);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getGrid().usedColumns, 3);
    EXPECT_EQ(view->getGrid().rows, 3);
    EXPECT_EQ(view->answerButtons().size(), 9u);
}

}  // namespace
