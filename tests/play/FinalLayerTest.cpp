/*
 * Checks the panel shown when a game ends: which type it takes, which offers it makes, and how
 * those offers follow the bulb count and the host's video state. Some tests give a mode a made-up
 * result and put the panel straight on the scene; one plays a real game until it is lost. The
 * panel reads bulbs and host state by polling, so a test changes the state first, advances the
 * clock by a poll interval, and only then looks at the buttons. Menu taps on a directly shown
 * panel also need enableMenu first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "play/FinalLayer.h"
#include "quiz/Question.h"
#include "services/RemoteConfig.h"
#include "tests/play/support/QuizScreenStage.h"
#include "ui/NumberLabel.h"

namespace {

class FinalLayerTest : public QuizScreenStage {
  protected:
    // A mode as a game left it: its progress, best progress and flags.
    static QuizData* mode(const std::string& name, int progress, int best) {
        QuizData* data = Player::player()->quizModeWithName(name);
        eng::VariantMap saved;
        // Saving first fills the map with the mode's current values, so that loading it back
        // changes just the two entries overwritten below.
        data->saveData(saved);
        saved["progress"] = progress;
        saved["best-progress"] = best;
        data->loadData(saved);
        return data;
    }

    FinalLayer* show(QuizData* data, bool completedBefore = false,
                     FinalLayer::Type type = FinalLayer::Type::GameOver) {
        FinalLayer* panel = FinalLayer::create(data, completedBefore, type);
        EXPECT_NE(panel, nullptr);
        // EXPECT_NE records a failure but lets the function go on, so a null panel has to be kept
        // away from addChild here.
        if (panel) scene_->addChild(panel);
        return panel;
    }

    static void setBulbs(int n) { Player::player()->getHints()->setValue(n); }

    // A missing element or one that is not a label gives an empty string, because dynamic_cast
    // yields null for both; the caller then sees a failed comparison instead of a crash.
    static std::string text(const eng::Node* node) {
        const auto* label = dynamic_cast<const eng::Label*>(node);
        return label ? label->getString() : "";
    }
};

TEST_F(FinalLayerTest, VideoIsOfferedAfterEnoughAnswersForTheKindOfGame) {
    struct Case {
        const char* mode;
        int progress;
        bool offered;
    };
    // Each pair stands just below and exactly on a limit: 2 answers for the sequential mode, 5 for
    // multiple choice.
    for (const Case& c : {Case{"EuropeSequential", 1, false}, Case{"EuropeSequential", 2, true},
                          Case{"EuropeMultiple", 4, false}, Case{"EuropeMultiple", 5, true}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.progress));
        FinalLayer* panel = show(mode(c.mode, c.progress, c.progress));
        EXPECT_EQ(panel->isVideoOffered(), c.offered);
        EXPECT_EQ(panel->getVideoButton() != nullptr, c.offered);
        panel->removeFromParent();
    }
    // A mode that offers no continue offers no video either.
    EXPECT_EQ(show(mode("EuropeTime", 9, 9))->getVideoButton(), nullptr);
}

TEST_F(FinalLayerTest, ContinueNeedsThePriceInBulbsWithinAPoll) {
    // Set before the panel is made, so that the price is 120 from the start. Exactly 120 bulbs are
    // enough, 119 are not.
    host->remoteInts[RemoteConfig::kContinuePriceKey] = 120;
    setBulbs(120);
    FinalLayer* panel = show(mode("EuropeMultiple", 3, 3));
    ASSERT_NE(panel->getContinueButton(), nullptr);
    EXPECT_TRUE(panel->getContinueButton()->isEnabled());
    setBulbs(119);
    advance(FinalLayer::kHostPollInterval);
    EXPECT_FALSE(panel->getContinueButton()->isEnabled());
    // Calling the handler directly goes past the disabled button, which shows that the handler
    // checks the price itself.
    panel->onContinueButton();  // not enough: nothing taken, nothing changes
    EXPECT_EQ(Player::player()->getHints()->getValue(), 119);
    EXPECT_EQ(eng::Stage::instance().getSceneCount(), 1u);
}

// The price on a greyed offer takes the colour of the offer's text (its red did not read on the
// grey), and its own colour again once the offer can be taken.
TEST_F(FinalLayerTest, AGreyedOfferShowsItsPriceInTheTextColour) {
    setBulbs(0);
    FinalLayer* panel = show(mode("EuropeMultiple", 3, 3));
    ASSERT_NE(panel->getContinueButton(), nullptr);
    std::vector<const eng::Label*> labels;
    // The lambda calls itself, so it needs a std::function with a name to capture. It adds a node
    // before its children, which makes labels.front() the first non-empty label in tree order.
    std::function<void(const eng::Node*)> collect = [&](const eng::Node* node) {
        if (const auto* label = dynamic_cast<const eng::Label*>(node))
            if (!label->getString().empty()) labels.push_back(label);
        for (const auto& child : node->getChildren()) collect(child.get());
    };
    collect(panel->getContinueButton());
    // This test sets no remote price, and the label is looked for by the 300 that then applies.
    const auto price = std::find_if(labels.begin(), labels.end(), [](const eng::Label* label) {
        return label->getString().find("300") != std::string::npos;
    });
    ASSERT_NE(price, labels.end());
    // Alpha is left out, so a difference in opacity alone does not count as another colour.
    const auto same = [](const eng::Color4B& a, const eng::Color4B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    ASSERT_NE(labels.front(), *price);  // "Continue", in the offer's text colour
    EXPECT_FALSE(panel->getContinueButton()->isEnabled());
    EXPECT_TRUE(same((*price)->getTextColor(), labels.front()->getTextColor()));
    setBulbs(300);
    advance(FinalLayer::kHostPollInterval);
    ASSERT_TRUE(panel->getContinueButton()->isEnabled());
    EXPECT_FALSE(same((*price)->getTextColor(), labels.front()->getTextColor()));
    EXPECT_GT((*price)->getTextColor().r, (*price)->getTextColor().g);  // red
    setBulbs(0);
    advance(FinalLayer::kHostPollInterval);
    EXPECT_TRUE(same((*price)->getTextColor(), labels.front()->getTextColor()));
}

TEST_F(FinalLayerTest, ContinueTakesThePriceAndGoesOnWithAllLives) {
    setBulbs(350);
    QuizLayer* screen = open("EuropeMultiple");
    // Kept by value, since the old screen may be gone after the scene change; a number also tells
    // two screens apart if the new one were allocated at the old address.
    const std::uint64_t lost = screen->serial();
    answerRight();
    // Three wrong picks use up the three lives, and the one right answer before them is the
    // progress that must survive.
    for (int i = 0; i < 3; ++i) tap(wrongButton(i));
    advance(2.0f);
    FinalLayer* panel = screen->getFinalLayer();
    ASSERT_TRUE(panel->getContinueButton()->isEnabled());
    // Read after the game, not taken as 350, so that the difference checked below is the price
    // alone.
    const int bulbs = Player::player()->getHints()->getValue();
    tap(panel->getContinueButton());
    EXPECT_EQ(Player::player()->getHints()->getValue(), bulbs - 300);
    EXPECT_EQ(played(effect("button.mp3")), 1);
    advance(0.6f);
    auto* next = dynamic_cast<QuizLayer*>(
        eng::Stage::instance().getRunningScene()->getChildren().front().get());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->serial(), lost);  // a new screen, not the lost game's
    EXPECT_EQ(next->getQuizData()->getProgress(), 1);
    EXPECT_EQ(next->getQuizData()->getLives(), 3);
    EXPECT_FALSE(next->getQuizData()->getResetOnStart());
}

// The type asked for is only a request. With 46 of 46 and no earlier completion, GameOver becomes
// ModeComplete; with an earlier completion it stays GameOver; and ModeComplete asked for at 3
// answers falls back to GameOver.
TEST_F(FinalLayerTest, AGameThatReachedTheTargetEndsCompleteEvenWhenLost) {
    QuizData* data = mode("EuropeMultiple", 46, 46);
    ASSERT_EQ(data->completionTarget, 46);
    FinalLayer* panel = show(data, false, FinalLayer::Type::GameOver);
    EXPECT_EQ(panel->getType(), FinalLayer::Type::ModeComplete);
    EXPECT_NE(panel->element("star"), nullptr);
    // Counted before the further panels below are made, so the one event belongs to this
    // completion.
    EXPECT_EQ(host->callsOf("logEvent").size(), 1u);
    // Complete before this game: an ordinary game over.
    EXPECT_EQ(show(data, true, FinalLayer::Type::GameOver)->getType(), FinalLayer::Type::GameOver);
    // A completion that is not there is not celebrated.
    EXPECT_EQ(show(mode("EuropeMultiple", 3, 3), false, FinalLayer::Type::ModeComplete)->getType(),
              FinalLayer::Type::GameOver);
}

TEST_F(FinalLayerTest, StarConditionsNameTheTargetOfAnIncompleteMode) {
    FinalLayer* incomplete = show(mode("AfricaTime", 7, 12));
    std::string expected = Localization::getInstance()->localize("Need %d answers to get a star");
    // Puts the target, 25, in place of the two characters "%d". If the text had no "%d", find
    // would give npos and replace would throw, failing the test.
    expected.replace(expected.find("%d"), 2, "25");
    EXPECT_EQ(text(incomplete->element("star-conditions")), expected);
    auto* best = dynamic_cast<NumberLabel*>(incomplete->element("best"));
    ASSERT_NE(best, nullptr);
    // The label carries the best progress, 12, and not the 7 of the game just ended.
    EXPECT_EQ(best->value(), 12);
    EXPECT_EQ(best->prefixLabel()->getString(), "Best: ");
    // The height is 1280, so the result stands at 1024 here and at 896 for the complete mode
    // below.
    EXPECT_NEAR(incomplete->element("result")->getPosition().y, 0.8f * 1280, 0.5);
    EXPECT_EQ(incomplete->getContinueButton(), nullptr);

    // Complete, and no continue either: no line, the result lower.
    FinalLayer* complete = show(mode("AfricaTime", 7, 30), true);
    EXPECT_EQ(complete->element("star-conditions"), nullptr);
    EXPECT_NEAR(complete->element("result")->getPosition().y, 0.7f * 1280, 0.5);
    // Not completable.
    EXPECT_EQ(show(mode("AfricaFlashcards", 7, 7))->element("star-conditions"), nullptr);
}

// Follows one offer through its life: hidden while no video is loaded, faded in once it is,
// disabled by the tap, and faded out after the reward. Bulbs go from 10 to 110 and then 210, as
// each reported reward adds 100.
TEST_F(FinalLayerTest, VideoButtonShowsWhenLoadedAndFadesForGoodAfterTheReward) {
    host->remoteInts[RemoteConfig::kVideoRewardKey] = 100;
    setBulbs(10);
    host->videoLoaded = false;
    FinalLayer* panel = show(mode("EuropeMultiple", 6, 6));
    MenuItemPicture* video = panel->getVideoButton();
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->isVisible());
    // The first request goes out as soon as the panel is made; 2.9 s later there is still one, and
    // at 3.1 s there are two.
    EXPECT_EQ(host->callsOf("cacheVideoAd").size(), 1u);
    advance(2.9f);
    EXPECT_EQ(host->callsOf("cacheVideoAd").size(), 1u);  // asked again every 3 s
    advance(0.2f);
    EXPECT_EQ(host->callsOf("cacheVideoAd").size(), 2u);

    host->videoLoaded = true;
    // One poll to notice the loaded video, then the whole fade, and a step more so that the fade
    // has surely ended.
    advance(FinalLayer::kHostPollInterval + FinalLayer::kVideoFadeDuration + kStep);
    EXPECT_TRUE(video->isVisible());
    EXPECT_TRUE(video->isEnabled());
    EXPECT_EQ(video->getOpacity(), 255);
    panel->enableMenu();
    host->videoShown = true;
    tap(video);
    EXPECT_EQ(host->callsOf("showVideoAd").size(), 1u);
    EXPECT_FALSE(video->isEnabled());

    host->pendingRewards = 1;  // the host reports the finished video
    advance(FinalLayer::kHostPollInterval);
    EXPECT_EQ(Player::player()->getHints()->getValue(), 110);
    EXPECT_FALSE(panel->isVideoOffered());
    advance(0.6f);
    EXPECT_EQ(video->getOpacity(), 0);
    EXPECT_FALSE(video->isEnabled());
    host->pendingRewards = 1;  // a later reward is still credited, the offer stays gone
    advance(1.0f);
    EXPECT_EQ(Player::player()->getHints()->getValue(), 210);
    EXPECT_EQ(video->getOpacity(), 0);
    EXPECT_TRUE(panel->isVideoFaded());
}

// "Continue" needs both a mode that can be continued and no reset on start. EuropeTime says "Try
// Again" even without the reset.
TEST_F(FinalLayerTest, ModeCompleteCaptionSaysWhetherTheGameGoesOn) {
    struct Case {
        const char* mode;
        bool reset;
        const char* caption;
    };
    for (const Case& c :
         {Case{"EuropeMultiple", false, "Continue"}, Case{"EuropeMultiple", true, "Try Again"},
          Case{"EuropeTime", false, "Try Again"}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.reset ? " reset" : ""));
        // 50 is above the 46 answers EuropeMultiple needs; a lower number would turn the panel
        // into a game over.
        QuizData* data = mode(c.mode, 50, 50);
        data->setResetOnStart(c.reset);
        FinalLayer* panel = show(data, false, FinalLayer::Type::ModeComplete);
        EXPECT_EQ(panel->getType(), FinalLayer::Type::ModeComplete);
        EXPECT_EQ(text(panel->element("again-label")), c.caption);
        EXPECT_EQ(text(panel->element("done")), "Well done!");
        panel->removeFromParent();
    }
}

// The button's sound serves as evidence that a tap was taken. Time alone does not open the menu:
// after 0.6 s the tap is still silent, and only enableMenu changes that.
TEST_F(FinalLayerTest, MenuStaysOffUntilTheSlideHasFinished) {
    FinalLayer* panel = show(mode("EuropeMultiple", 2, 2));
    eng::Node* again = panel->element("again");
    ASSERT_NE(again, nullptr);
    tap(again);
    advance(0.6f);
    EXPECT_EQ(played(effect("button.mp3")), 0);
    panel->enableMenu();
    tap(again);
    EXPECT_EQ(played(effect("button.mp3")), 1);
}

}  // namespace
