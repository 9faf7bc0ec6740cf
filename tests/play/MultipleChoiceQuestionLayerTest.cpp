/*
 * Shows a four-answer question on a 720 by 1280 stage, taps its buttons and checks layout,
 * colours, marks, sounds and reports. A tap on a wrong answer closes that button alone; a tap on
 * the right one closes the whole grid, sends the answers off to the left and reports "done" when
 * they are gone. The recording delegate stands in for the host screen: it supplies the line above
 * the question and keeps the calls in order as strings. Entering and leaving take time, so the
 * tests step the clock with advance and look at the view before, during and after.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Contrast.h"
#include "engine/scene/Label.h"
#include "play/AnswerButton.h"
#include "play/AnswerMark.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "quiz/DataEntry.h"
#include "quiz/Question.h"
#include "quiz/QuizDatabase.h"
#include "tests/play/support/LastingMark.h"
#include "tests/play/support/PlayStage.h"
#include "tests/play/support/RecordingQuestionDelegate.h"

namespace {

// Height of the host's line, 100 below the top of the 1280 high screen. The question has to fit
// between it and the answers.
constexpr float kLineY = 1180;

// Builds the question and the view in separate steps, so a test can change flags, fields or the
// presence of a delegate while the entries and the right answer stay the same.
class MultipleChoiceQuestionLayerTest : public PlayStage {
  protected:
    // Four European countries, the third one right, asked by its flag.
    Question* makeQuestion(int flags = 0, const std::string& answerField = "name",
                           const std::string& questionField = "picture") {
        QuizDatabase* europe = DatabaseManager::manager()->databaseWithId("EuropeData");
        EXPECT_NE(europe, nullptr);
        Question* question = Question::create(answerField, questionField, Question::MultipleChoice);
        std::vector<DataEntry*> entries = europe->getAllDataEntries();
        // Keeps the first four entries. The database must hold at least that many, since resize
        // would fill up a shorter list with null pointers.
        entries.resize(4);
        question->addDataEntries(entries);
        // Indexes count from 0, so 2 is the third entry. Tests rely on this: button 2 is the right
        // one, and 0, 1 and 3 are wrong.
        question->setSelectedIndex(2);
        question->setFlags(flags);
        return question;
    }

    // Adds the view without starting its entrance, so the buttons stand at their final places and
    // can be tapped at once. Without a delegate the view gets null and has no host to report to.
    MultipleChoiceQuestionLayer* show(Question* question, bool withDelegate = true) {
        MultipleChoiceQuestionLayer* view =
            MultipleChoiceQuestionLayer::create(withDelegate ? &delegate : nullptr, question);
        EXPECT_NE(view, nullptr);
        scene_->addChild(view, 5);
        return view;
    }

    // The order is that of the grid: 0 and 1 are the upper row, 2 and 3 the lower one, each from
    // left to right.
    static std::vector<AnswerButton*> buttons(const MultipleChoiceQuestionLayer* view) {
        std::vector<AnswerButton*> all;
        for (int i = 0; i < 4; ++i) all.push_back(view->answerButton(i));
        return all;
    }

    RecordingQuestionDelegate delegate{kLineY, 720};
};

TEST_F(MultipleChoiceQuestionLayerTest, GridFillsTheWidthAndStandsOnTheBanner) {
    MultipleChoiceQuestionLayer* view = show(makeQuestion());
    const auto all = buttons(view);
    const eng::Size size = MultipleChoiceQuestionLayer::getAnswerButtonSize(nullptr, {720, 1280});
    // Two columns with a gap of 2 share the width: (720 - 2) / 2 = 359. The height is 1280 * 0.16
    // = 204.8.
    EXPECT_FLOAT_EQ(size.width, 359);
    EXPECT_FLOAT_EQ(size.height, 1280 * 0.16f);
    const float bannerTop = Settings::settings()->bannerTop;
    for (AnswerButton* button : all) {
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->getContentSize().width, size.width);
    }
    const eng::Rect one = all[0]->getBoundingBox(), two = all[1]->getBoundingBox();
    const eng::Rect three = all[2]->getBoundingBox(), four = all[3]->getBoundingBox();
    // The columns run from 0 to 359 and from 361 to 720. The lower row starts at the banner's top
    // edge, and the upper one 2 above the lower row's top, so 206.8 above the banner.
    EXPECT_NEAR(one.minX(), 0, 0.01);
    EXPECT_NEAR(two.minX() - one.maxX(), 2, 0.01);
    EXPECT_NEAR(two.maxX(), 720, 0.01);
    EXPECT_NEAR(four.minX() - three.maxX(), 2, 0.01);
    EXPECT_NEAR(three.minX(), 0, 0.01);
    EXPECT_NEAR(three.minY(), bannerTop, 0.01);
    EXPECT_NEAR(four.minY(), bannerTop, 0.01);
    EXPECT_NEAR(one.minY() - three.maxY(), 2, 0.01);
    EXPECT_EQ(all[0]->getNormalImage()->getColor(), AnswerButton::kNormalColor);
}

TEST_F(MultipleChoiceQuestionLayerTest,
       QuestionIsCentredBetweenTheLineAndTheButtonsAndFitsItsArea) {
    MultipleChoiceQuestionLayer* view = show(makeQuestion());
    eng::Node* question = view->getQuestionNode();
    ASSERT_NE(question, nullptr);
    const eng::Rect box = question->getBoundingBox();
    const eng::Rect one = view->answerButton(0)->getBoundingBox();
    const float lineBottom = delegate.getLineNode()->getBoundingBox().minY();
    // The middle lies halfway between the line's lower edge and the top of the upper row. With
    // edges at 1180 and 420, for example, it would be 800.
    EXPECT_NEAR(box.midY(), (lineBottom + one.maxY()) / 2, 0.5);
    EXPECT_NEAR(box.midX(), 360, 0.5);
    EXPECT_LE(box.maxY(), lineBottom);
    EXPECT_GE(box.minY(), one.maxY());
    // The question may take 98 percent of the width, 705.6 of 720, with half a unit allowed for
    // rounding.
    EXPECT_LE(box.size.width, 0.98f * 720 + 0.5f);
    EXPECT_EQ(view->getCorrectEntry(), view->answerButton(2)->entry);
}

TEST_F(MultipleChoiceQuestionLayerTest, WithoutAHostTheQuestionSitsHighAndNothingIsReported) {
    MultipleChoiceQuestionLayer* view = show(makeQuestion(), false);
    // With no line to measure from, the question's height is a fixed share of the screen: 0.67 *
    // 1280 = 857.6.
    EXPECT_NEAR(view->getQuestionNode()->getPosition().y, 0.67f * 1280, 0.5);
    tap(view->answerButton(0));
    tap(view->answerButton(2));
    // Longer than the 0.6 s the answers need to leave, so a report at the end of the slide would
    // have come by now. The fixture's delegate was never passed to the view and must stay empty.
    advance(0.7f);
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_TRUE(view->answerButton(2)->used);
}

TEST_F(MultipleChoiceQuestionLayerTest, NamesStayReadableOnEveryAnswersColour) {
    MultipleChoiceQuestionLayer* view = show(makeQuestion());
    const auto all = buttons(view);
    // Every text of the name against the button's colour.
    auto expectReadable = [](const AnswerButton* button) {
        // Counts the labels found. Without it a button with no text would pass, as no ratio would
        // ever be checked.
        int texts = 0;
        // A lambda can't call itself by name, so it is held in a std::function and captured by
        // reference. That lets it walk down to labels at any depth.
        std::function<void(const eng::Node*)> check = [&](const eng::Node* node) {
            if (const auto* label = dynamic_cast<const eng::Label*>(node)) {
                ++texts;
                // What is drawn: the text's colour tinted by the label's.
                const eng::Color4B text = label->getTextColor();
                const eng::Color3B tint = label->getDisplayedColor();
                // Each channel is scaled by the tint: a text value of 200 under a tint of 128
                // gives 200 * 128 / 255 = 100. The casts are needed because braces don't allow
                // narrowing from int.
                const eng::Color3B drawn{static_cast<std::uint8_t>(text.r * tint.r / 255),
                                         static_cast<std::uint8_t>(text.g * tint.g / 255),
                                         static_cast<std::uint8_t>(text.b * tint.b / 255)};
                EXPECT_GE(eng::contrast::ratio(drawn, button->getNormalImage()->getColor()),
                          eng::contrast::kText)
                    << label->getString();
            }
            for (const auto& child : node->getChildren()) check(child.get());
        };
        // A failed ASSERT here leaves only this lambda, and the test goes on with the next button.
        ASSERT_NE(button->getContent(), nullptr);
        check(button->getContent());
        EXPECT_GT(texts, 0);
    };
    expectReadable(all[0]);  // not judged yet
    // The wrong answer has to be tapped first, because the right one disables the whole grid and a
    // later tap would change no colour.
    tap(all[0]);             // wrong: red
    expectReadable(all[0]);
    tap(all[2]);  // right: green
    expectReadable(all[2]);
}

TEST_F(MultipleChoiceQuestionLayerTest, WrongAnswerTurnsRedAndLeavesTheOthersOpen) {
    MultipleChoiceQuestionLayer* view = show(makeQuestion());
    const auto all = buttons(view);
    // Taken before the tap, to show that the delegate is given the place of the tapped button.
    const eng::Vec2 firstPlace = all[0]->getPosition();
    tap(all[0]);
    EXPECT_FALSE(all[0]->isEnabled());
    EXPECT_TRUE(all[0]->used);
    EXPECT_EQ(all[0]->getNormalImage()->getColor(), MultipleChoiceQuestionLayer::kWrongColor);
    ASSERT_NE(AnswerMark::find(all[0]), nullptr);  // told by its shape as well
    EXPECT_EQ(AnswerMark::find(all[0])->getKind(), AnswerMark::Kind::Wrong);
    EXPECT_EQ(AnswerMark::find(all[1]), nullptr);
    EXPECT_TRUE(all[1]->isEnabled() && all[2]->isEnabled() && all[3]->isEnabled());
    EXPECT_EQ(played(effect("wrong.mp3")), 1);

    tap(all[0]);  // a disabled button is not reported twice
    tap(all[3]);
    // The first number is 0 for a wrong answer and 1 for the right one. Three taps give two
    // entries, as the second tap on button 0 adds none.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"score 0 0", "score 0 0"}));
    ASSERT_EQ(delegate.positions.size(), 2u);
    EXPECT_EQ(delegate.positions[0], firstPlace);
    EXPECT_EQ(delegate.positions[1], all[3]->getPosition());
    EXPECT_EQ(all[3]->getNormalImage()->getColor(), MultipleChoiceQuestionLayer::kWrongColor);
}

TEST_F(MultipleChoiceQuestionLayerTest, TheCheckStaysStillWhileTheAnswersSlideOut) {
    MultipleChoiceQuestionLayer* view = show(makeQuestion());
    AnswerButton* right = buttons(view)[2];
    // Kept because the helper below moves time on while the buttons slide; the last check needs
    // the place from before the tap.
    const float startX = right->getPosition().x;
    tap(right);
    EXPECT_FALSE(AnswerMark::find(right)->isVisible());  // it leaves with its button...
    expectLastingMark(AnswerMark::Kind::Right, [](float s) { advance(s); });
    EXPECT_NE(right->getPosition().x, startX);  // ...which has slid away meanwhile
}

TEST_F(MultipleChoiceQuestionLayerTest, RightAnswerSlidesEverythingOutThenReportsDoneOnce) {
    MultipleChoiceQuestionLayer* view = show(makeQuestion());
    const auto all = buttons(view);
    std::vector<float> startX;
    for (AnswerButton* button : all) startX.push_back(button->getPosition().x);
    tap(all[2]);
    // Scoring and switching off the controls happen within the tap itself, in this order. "enable
    // 1" and "done" follow only after the slide.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"score 1 0", "enable 0"}));
    EXPECT_EQ(played(effect("hint.mp3")), 1);
    EXPECT_EQ(all[2]->getNormalImage()->getColor(), MultipleChoiceQuestionLayer::kCorrectColor);
    ASSERT_NE(AnswerMark::find(all[2]), nullptr);
    EXPECT_EQ(AnswerMark::find(all[2])->getKind(), AnswerMark::Kind::Right);
    for (AnswerButton* button : all) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->used);
    }
    tap(all[0]);  // nothing reacts any more
    // The end is caught between two checks: nothing is done at 0.5 s, and at 0.6 s the controls
    // are back and "done" comes after them. A host thus has its controls on again when it hears
    // that the question is over.
    advance(0.5f);
    EXPECT_EQ(delegate.count("done"), 0);
    advance(0.1f);
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"score 1 0", "enable 0", "enable 1", "done"}));
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Each button has moved left by exactly one screen width, which keeps the grid's shape and
        // takes it out of sight.
        EXPECT_NEAR(all[i]->getPosition().x, startX[i] - 720, 0.01);
    }
    EXPECT_EQ(view->getQuestionNode()->getOpacity(), 0);
    // Another second passes to show that "done" isn't repeated. With flags 0 the number of hints
    // is also unchanged.
    advance(1);
    EXPECT_EQ(delegate.count("done"), 1);
    EXPECT_EQ(Player::player()->getHints()->getValue(), Player::kStartingHints);
}

TEST_F(MultipleChoiceQuestionLayerTest, FlagsDecideTheBulbRewardAndTheQuestionFade) {
    struct Case {
        int flags;
        int bulbs;
        bool fades;
    };
    // 0x10 earns one bulb and 0x02 keeps the question visible. 0x18 is 0x10 with 0x08 added and
    // gives the same result as 0x10 alone, so 0x08 affects neither.
    for (const Case& c :
         {Case{0x00, 0, true}, Case{0x10, 1, true}, Case{0x02, 0, false}, Case{0x18, 1, true}}) {
        SCOPED_TRACE(c.flags);
        // The player lives on from case to case, so the reward is measured as a difference. After
        // a case with one bulb, the next one starts from the higher number.
        const int before = Player::player()->getHints()->getValue();
        MultipleChoiceQuestionLayer* view = show(makeQuestion(c.flags));
        // A wrong tap comes first in each case, which shows that the bulb is still earned after a
        // mistake.
        tap(view->answerButton(0));
        tap(view->answerButton(2));
        advance(0.6f);
        EXPECT_EQ(Player::player()->getHints()->getValue() - before, c.bulbs);
        EXPECT_EQ(view->getQuestionNode()->getOpacity(), c.fades ? 0 : 255);
        // Takes the finished view off the scene before the next case puts its own at the same
        // place.
        view->removeFromParent();
    }
}

TEST_F(MultipleChoiceQuestionLayerTest, EnterAnimationBracketsTheControls) {
    MultipleChoiceQuestionLayer* view = show(makeQuestion());
    const auto all = buttons(view);
    std::vector<eng::Vec2> places;
    for (AnswerButton* button : all) places.push_back(button->getPosition());
    view->startEnterAnimation();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"enable 0"}));
    // The entrance has begun but no time has passed: the question is at opacity 100 instead of
    // 255, and the buttons wait one screen width to the right.
    EXPECT_EQ(view->getPendingAnimations(), 4);
    EXPECT_EQ(view->getQuestionNode()->getOpacity(), 100);
    EXPECT_NEAR(all[0]->getPosition().x, places[0].x + 720, 0.01);
    tap(all[2]);  // while entering, a touch does nothing
    EXPECT_EQ(delegate.count("score 1 0"), 0);
    // The question is fully visible by 0.3 s, before the answers are ready. The buttons open only
    // at the end, at 0.5 s, together with the report "enable 1".
    advance(0.3f);
    EXPECT_EQ(view->getQuestionNode()->getOpacity(), 255);
    EXPECT_FALSE(all[0]->isEnabled());
    advance(0.2f);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"enable 0", "enable 1"}));
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Compared exactly, not within a tolerance: after the entrance the buttons must be back on
        // the very places the layout gave them.
        EXPECT_EQ(all[i]->getPosition(), places[i]);
        EXPECT_TRUE(all[i]->isEnabled());
    }
}

// With reduced motion the answers fade in at their places and fade out before they are taken
// away, never seen between two places; the controls and the report come as they do with motion.
TEST_F(MultipleChoiceQuestionLayerTest, WithReducedMotionTheAnswersFadeInsteadOfSliding) {
    // This setting is shared beyond the view, so it is put back at the end of the test.
    Settings::settings()->reducedMotion = true;
    MultipleChoiceQuestionLayer* view = show(makeQuestion());
    const auto all = buttons(view);
    std::vector<eng::Vec2> places;
    for (AnswerButton* button : all) places.push_back(button->getPosition());
    // Every frame of a phase: each button either where it belongs or a screen's width away from
    // there, and fading at some point.
    auto watch = [&](float seconds, eng::Vec2 away) {
        int faded = 0;
        // Goes one frame at a time, because a short slide between the two allowed places would be
        // missed by looking only at the start and the end.
        for (float t = 0; t < seconds; t += kStep) {
            advance(kStep);
            for (std::size_t i = 0; i < all.size(); ++i) {
                const eng::Vec2 at = all[i]->getPosition();
                const bool home = at == places[i];
                EXPECT_TRUE(home || at == places[i] + away) << i << ": " << at.x;
                // The comparison adds 1 for each button in each frame where it isn't fully opaque.
                // Four buttons fading over ten frames would add 40, and one such sighting is
                // enough for the check below.
                faded += all[i]->getDisplayedOpacity() < 255;
            }
        }
        EXPECT_GT(faded, 0);
    };
    view->startEnterAnimation();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"enable 0"}));
    // On the way in the other allowed place is to the right, hence +720. The watch ends just short
    // of 0.5 s and one more frame completes the entrance.
    watch(0.49f, {720, 0});
    advance(kStep);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"enable 0", "enable 1"}));
    for (AnswerButton* button : all) EXPECT_EQ(button->getDisplayedOpacity(), 255);

    tap(all[2]);
    // The leaving answers: at their places while they fade, then put off the screen.
    for (float t = 0; t < 0.56f; t += kStep) {
        advance(kStep);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const eng::Vec2 at = all[i]->getPosition();
            // On the way out the answers are put to the left, so the width is subtracted here.
            EXPECT_TRUE(at == places[i] || at == places[i] - eng::Vec2(720, 0))
                << i << ": " << at.x;
        }
    }
    advance(2 * kStep);
    EXPECT_EQ(delegate.count("done"), 1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->getPosition(), places[i] - eng::Vec2(720, 0));
    }
    // The body uses only EXPECT checks, which don't end the test, so this line is reached even
    // after a failed one.
    Settings::settings()->reducedMotion = false;
}

TEST_F(MultipleChoiceQuestionLayerTest, ShowCorrectAnswerTurnsTheRightButtonGreenInPlace) {
    MultipleChoiceQuestionLayer* view = show(makeQuestion());
    tap(view->answerButton(1));
    const eng::Vec2 place = view->answerButton(2)->getPosition();
    view->showCorrectAnswer();
    view->enableControls(false);
    // As long as most of a slide would take, so an answer wrongly sent off would have left its
    // place by now.
    advance(0.5f);
    EXPECT_EQ(view->answerButton(2)->getNormalImage()->getColor(),
              MultipleChoiceQuestionLayer::kCorrectColor);
    EXPECT_EQ(view->answerButton(2)->getPosition(), place);
    EXPECT_EQ(view->answerButton(1)->getNormalImage()->getColor(),
              MultipleChoiceQuestionLayer::kWrongColor);
    // Showing the answer colours the right button only: the wrong one tapped before stays red, and
    // one never tapped keeps its normal colour and gets no mark.
    EXPECT_EQ(view->answerButton(0)->getNormalImage()->getColor(), AnswerButton::kNormalColor);
    ASSERT_NE(AnswerMark::find(view->answerButton(2)), nullptr);
    EXPECT_EQ(AnswerMark::find(view->answerButton(2))->getKind(), AnswerMark::Kind::Right);
    EXPECT_EQ(AnswerMark::find(view->answerButton(1))->getKind(), AnswerMark::Kind::Wrong);
    EXPECT_EQ(AnswerMark::find(view->answerButton(0)), nullptr);
}

TEST_F(MultipleChoiceQuestionLayerTest, QuestionCreatesItsMultipleChoiceView) {
    Question* question = makeQuestion(0, "picture", "name");
    // The question picks the view from its own type and returns it as the base class, so the cast
    // shows which kind was made. The type None has no view and gives null.
    QuestionLayer* view = question->createQuestionLayer(&delegate);
    auto* choice = dynamic_cast<MultipleChoiceQuestionLayer*>(view);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->getDelegate(), &delegate);
    // Flags as answers: each button holds a picture, the question is the localized name.
    EXPECT_FALSE(choice->answerButton(0)->getChildren().empty());
    EXPECT_EQ(Question::create("name", "picture", Question::None)->createQuestionLayer(&delegate),
              nullptr);
}

}  // namespace
