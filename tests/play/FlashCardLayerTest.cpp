/*
 * Checks the flashcard view from its layout to its reports. A card starts with its answer hidden;
 * "Next" passes it at once, while "Show an Answer" swaps the controls for a rating panel whose two
 * buttons rate it. The view talks to a recording delegate, which keeps score reports and the final
 * "done" as strings in call order. Reports come at the tap and "done" after the slide, so the
 * tests read the calls, advance the clock, and read them again.
 */
#include <gtest/gtest.h>

#include <utility>

#include "play/FlashCardLayer.h"
#include "services/Localization.h"
#include "tests/play/support/QuestionViewStage.h"
#include "ui/MenuItemPicture.h"
#include "ui/NodeGeometry.h"
#include "ui/WikiButton.h"

namespace {

using Calls = std::vector<std::string>;

class FlashCardLayerTest : public QuestionViewStage {
  protected:
    // Each call makes a new question and keeps it in the fixture, so that it lives on beside the
    // view. Without a delegate argument the reports go to the fixture's recorder.
    FlashCardLayer* makeView(int flags = 0, QuestionLayerDelegate* delegate = nullptr) {
        question = makeQuestion(Question::Flashcard, 1, "name", "picture", flags);
        FlashCardLayer* view = FlashCardLayer::create(delegate ? delegate : &screen, question);
        if (view) scene_->addChild(view, 5);
        return view;
    }

    // Works from the scaled size and the left bottom corner, so nodes with different anchors and
    // scales can be compared by their edges.
    static float top(const eng::Node* node) { return bottom(node) + scaledSize(node).height; }
    static float bottom(const eng::Node* node) { return leftBottomCorner(node).y; }

    // Hands over the recorded calls and leaves the list empty, so that the next check sees only
    // what came afterwards.
    Calls take() { return std::exchange(screen.calls, {}); }

    eng::Ptr<Question> question;
};

TEST_F(FlashCardLayerTest, CardAndControlsShareTheHeightEvenly) {
    FlashCardLayer* view = makeView();
    ASSERT_NE(view, nullptr);
    FlashCard* card = view->getCard();
    MenuItemPicture* show = view->getShowButton();
    MenuItemPicture* next = view->getNextButton();
    EXPECT_EQ(card->getParent(), view);
    EXPECT_FLOAT_EQ(card->getPositionX(), kWidth / 2);
    EXPECT_FALSE(card->isAnswerShown());
    EXPECT_EQ(view->getRatingNode(), nullptr);

    // Equal gaps: line → card → buttons → banner.
    const float lineBottom = kLineY - 1;
    // The gap under the line is measured and then required twice more, so no pixel value is fixed
    // here, only that the three are equal and positive.
    const float gap = lineBottom - top(card);
    EXPECT_GT(gap, 0);
    EXPECT_NEAR(bottom(card) - top(show), gap, 0.05f);
    EXPECT_NEAR(bottom(show) - bannerTop(), gap, 0.05f);
    // "Next" right of "Show an Answer", 0.03 of the width between, the pair centred.
    const float showLeft = leftBottomCorner(show).x;
    const float nextLeft = leftBottomCorner(next).x;
    EXPECT_NEAR(nextLeft - (showLeft + scaledSize(show).width), 0.03f * kWidth, 0.05f);
    // The free space left of the pair equals that on its right, which is what centres it.
    EXPECT_NEAR(showLeft, kWidth - (nextLeft + scaledSize(next).width), 0.05f);
    EXPECT_NEAR(next->getPositionY(), show->getPositionY() + scaledSize(show).height / 2, 0.05f);

    Localization* texts = Localization::getInstance();
    EXPECT_EQ(textsIn(show), (std::vector<std::string>{texts->localize("Show an Answer")}));
    EXPECT_EQ(textsIn(next), (std::vector<std::string>{texts->localize("Next")}));
}

TEST_F(FlashCardLayerTest, NextPassesTheCardWithoutShowingIt) {
    FlashCardLayer* view = makeView();
    ASSERT_NE(view, nullptr);
    audio->clear();
    tap(view->getNextButton());
    // Passing lowers the rating by 5 first; the report of 0 follows in the same tap, before any
    // animation time has passed.
    EXPECT_EQ(take(), (Calls{"score 1 -5", "score 1 0"}));
    EXPECT_EQ(*audio, AudioLog{effect("button.mp3")});
    EXPECT_FALSE(view->getCard()->isAnswerShown());
    EXPECT_EQ(view->getRatingNode(), nullptr);
    EXPECT_FALSE(view->getControlsMenu()->isEnabled());
    advance(0.25f);
    EXPECT_EQ(take(), (Calls{"done"}));
    // The card's centre goes from kWidth / 2 to -kWidth / 2, one whole width, so the card ends
    // outside the left edge.
    EXPECT_FLOAT_EQ(view->getCard()->getPositionX(), -kWidth / 2);  // slid out to the left
}

TEST_F(FlashCardLayerTest, ShowingTheAnswerSwapsTheControlsForTheRatingPanel) {
    FlashCardLayer* view = makeView();
    ASSERT_NE(view, nullptr);
    audio->clear();
    tap(view->getShowButton());
    EXPECT_TRUE(view->getCard()->isAnswerShown());
    EXPECT_EQ(textsIn(view->getCard()->getAnswerSide()),
              (std::vector<std::string>{Localization::getInstance()->localize("Russia")}));
    EXPECT_EQ(*audio, AudioLog{effect("button.mp3")});
    EXPECT_FALSE(view->getControlsMenu()->isEnabled());
    eng::Node* panel = view->getRatingNode();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), eng::Size(kWidth, kHeight));
    EXPECT_GT(panel->getPositionX(), 0);  // coming in from the right
    advance(0.25f);
    EXPECT_EQ(panel->getPosition(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(view->getControlsMenu()->getPositionX(), -kWidth);
    // Seeing the answer is not a rating: nothing is reported until one of the panel's buttons is
    // pressed.
    EXPECT_TRUE(screen.calls.empty());

    // activate() is called on the item itself, past the disabled menu, so the view must hold off a
    // second panel on its own; the same pointer below proves that it does.
    view->getShowButton()->activate();  // a second press changes nothing
    EXPECT_EQ(view->getRatingNode(), panel);

    // The rating buttons stand between the card and the banner, with equal gaps.
    MenuItemPicture* no = view->getNoButton();
    MenuItemPicture* yes = view->getYesButton();
    EXPECT_EQ(no->itemValue, FlashCardLayer::kUnknownRating);
    EXPECT_EQ(yes->itemValue, FlashCardLayer::kKnownRating);
    const float cardBottom = bottom(view->getCard());
    EXPECT_NEAR(cardBottom - top(no), bottom(no) - bannerTop(), 0.05f);
    // The button may fill the room between card and banner except for 0.015 of the height, which
    // is left over for the two gaps.
    EXPECT_LE(scaledSize(no).height, cardBottom - bannerTop() - 0.015f * kHeight + 0.05f);
    EXPECT_NEAR(leftBottomCorner(yes).x - (leftBottomCorner(no).x + scaledSize(no).width),
                0.15f * kWidth, 0.05f);
    EXPECT_EQ(view->getWikiButton(), nullptr);  // the mode asks for no link
}

// The sign follows the need to repeat: not knowing adds 8, knowing takes 8 away. In both cases a
// report of 0 follows, then "done" once the slide has ended.
TEST_F(FlashCardLayerTest, RatingButtonsReportTheirRatingsFirst) {
    struct Case {
        bool knew;
        const char* first;
    };
    for (const Case& c : {Case{false, "score 1 8"}, Case{true, "score 1 -8"}}) {
        FlashCardLayer* view = makeView();
        ASSERT_NE(view, nullptr);
        tap(view->getShowButton());
        advance(0.25f);
        // Throws away what was recorded so far, so that the next check covers the rating tap
        // alone.
        take();
        tap(c.knew ? view->getYesButton() : view->getNoButton());
        EXPECT_EQ(take(), (Calls{c.first, "score 1 0"}));
        EXPECT_FALSE(view->getRatingMenu()->isEnabled());
        tap(view->getNoButton());  // the panel is leaving: nothing more
        EXPECT_TRUE(screen.calls.empty());
        advance(0.25f);
        EXPECT_EQ(take(), (Calls{"done"}));
        EXPECT_EQ(view->getRatingNode()->getPosition(), eng::Vec2(-kWidth, 0));
        // The controls are back at their starting place, while the panel has left by one width to
        // the left.
        EXPECT_EQ(view->getControlsMenu()->getPosition(), eng::Vec2(0, 0));
        view->removeFromParent();
    }
}

// The link exists only when the question carries the flag. It sits in the rating menu, so it
// appears together with the panel, and a tap opens the article without reporting a score or ending
// the card.
TEST_F(FlashCardLayerTest, TheArticleLinkJoinsThePanelOnlyWhenTheModeAsks) {
    FlashCardLayer* view = makeView(FlashCardLayer::kArticleLinkFlag);
    ASSERT_NE(view, nullptr);
    tap(view->getShowButton());
    advance(0.25f);
    MenuItemPicture* wiki = view->getWikiButton();
    ASSERT_NE(wiki, nullptr);
    EXPECT_EQ(wiki->getParent(), view->getRatingMenu());
    // Under the header line, at the right edge.
    EXPECT_NEAR(top(wiki), kLineY - 1 - 0.01f * kHeight, 0.05f);
    EXPECT_NEAR(leftBottomCorner(wiki).x + scaledSize(wiki).width, 0.99f * kWidth, 0.05f);
    tap(wiki);
    EXPECT_EQ(host->callsOf("openLinkURL").size(), 1u);
    EXPECT_TRUE(screen.calls.empty());  // a link is no answer
}

TEST_F(FlashCardLayerTest, EnterAnimationSlidesTheCardInFromTheRight) {
    FlashCardLayer* view = makeView();
    ASSERT_NE(view, nullptr);
    const eng::Vec2 place = view->getCard()->getPosition();
    view->startEnterAnimation();
    // The start offset must be in place at once, before any time passes, or the card would flash
    // at its final position.
    EXPECT_FLOAT_EQ(view->getCard()->getPositionX(), place.x + kWidth);
    advance(0.25f);
    EXPECT_EQ(view->getCard()->getPosition(), place);
    EXPECT_TRUE(screen.calls.empty());
}

// A 480-point-wide screen with the 2x pictures: the card and the two controls are too wide.
class NarrowFlashCardLayerTest : public FlashCardLayerTest {
  protected:
    // The stage takes its frame from this override, so the inherited makeView builds its view at
    // this smaller size.
    eng::Size frameSize() const override { return {480, 800}; }
    RecordingQuestionDelegate narrowScreen{750, 480};
};

TEST_F(NarrowFlashCardLayerTest, CardAndControlsShrinkToTheWidth) {
    FlashCardLayer* view = makeView(0, &narrowScreen);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(eng::Stage::instance().getVisibleSize().width, 480);
    const float cardWidth = view->getCard()->getContentSize().width;
    // Makes sure that the card really is too wide at full size; otherwise the scaled width checked
    // next would prove nothing about shrinking.
    ASSERT_GT(cardWidth, 0.99f * 480);
    EXPECT_FLOAT_EQ(scaledSize(view->getCard()).width, 0.99f * 480);
    // The controls with their gap do not fit 0.98 of the width: the pair shrinks to 0.95 of it.
    const float widths =
        scaledSize(view->getShowButton()).width + scaledSize(view->getNextButton()).width;
    // 0.95 × 480 = 456 is the width of the two buttons alone, without the gap. Both carry one
    // scale, so they keep their proportions to each other.
    EXPECT_NEAR(widths, 0.95f * 480, 0.05f);
    EXPECT_FLOAT_EQ(view->getShowButton()->getScale(), view->getNextButton()->getScale());
}

}  // namespace
