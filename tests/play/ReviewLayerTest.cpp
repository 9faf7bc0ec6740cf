/*
 * Drives the review screen from its choice of continents through questions to the panel of hardest
 * flags, and checks what FlagStatistics has recorded. A tap or digit key answers the question, the
 * answer goes into the statistics, and they decide which flag comes next and what the labels
 * count. Two times run side by side: advance moves the stage's animations, while the fixture's own
 * clock moves the statistics, so days can pass without waiting. The statistics are one shared
 * instance, rebuilt around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/BaseScene.h"
#include "engine/events/EventDispatcher.h"
#include "play/AnswerButton.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "play/ReviewLayer.h"
#include "quiz/DataEntry.h"
#include "quiz/FlagStatistics.h"
#include "services/Localization.h"
#include "tests/play/support/PlayStage.h"
#include "tests/support/ScreenSizeName.h"
#include "ui/LabelHelpers.h"
#include "ui/Settings.h"

namespace {

// A fixed moment in seconds, so that days before and after it are exact and no result depends on
// the real date.
constexpr double kStart = 1.8e9;

class ReviewLayerTest : public PlayStage {
  protected:
    // The old instance is dropped before the clock is set, so the test begins without records from
    // an earlier one. The clock function captures this fixture and reads clock_ at each call, so
    // changing the field moves the statistics' time at once.
    void SetUp() override {
        PlayStage::SetUp();
        FlagStatistics::destroyInstance();
        clock_ = kStart;
        FlagStatistics::setClock([this] { return clock_; });
    }
    // The clock function holds a pointer to this fixture and must be removed before the fixture is
    // gone. The statistics go before the stage they were used on.
    void TearDown() override {
        FlagStatistics::setClock(nullptr);
        FlagStatistics::destroyInstance();
        PlayStage::TearDown();
    }

    // Puts a new review scene in place of the running one and lets it settle for a moment.
    // Pointers from an earlier open should not be used afterwards. Returns null when no scene
    // could be made.
    ReviewLayer* open() {
        BaseScene* scene = ReviewLayer::scene();
        if (!scene) return nullptr;
        eng::Stage::instance().replaceScene(scene);
        advance(0.1f);
        return dynamic_cast<ReviewLayer*>(scene->getChildren().front().get());
    }
    // Null while the choice is shown, since there is no question view then.
    static MultipleChoiceQuestionLayer* view(ReviewLayer* screen) {
        return dynamic_cast<MultipleChoiceQuestionLayer*>(screen->getQuestionLayer());
    }
    // The answer button of the asked flag, or of another flag when `right` is false.
    static AnswerButton* answer(ReviewLayer* screen, bool right) {
        // Call this only while a question is shown, as the view is used without a check.
        MultipleChoiceQuestionLayer* question = view(screen);
        for (int i = 0; i < 4; ++i) {
            AnswerButton* button = question->answerButton(i);
            // Comparing the match with `right` serves both cases: true finds the asked flag's
            // button, false the first button with another flag. Asking for a wrong one twice on
            // the same question gives the same button.
            if (button && (button->entry == screen->getAskedFlag()) == right) return button;
        }
        return nullptr;
    }
    static std::string labelText(eng::Node* parent, const std::string& name) {
        auto* label = dynamic_cast<eng::Label*>(parent->getChildByName(name));
        // The marker makes a missing label look different in a failure message from a label with
        // no text.
        return label ? label->getString() : "<none>";
    }
    // Answers the current question (wrongly first when asked) and waits for the next one.
    void play(ReviewLayer* screen, bool right) {
        // A wrong answer does not end the question, so the right one has to be tapped as well
        // before the next flag comes.
        if (!right) tap(answer(screen, false));
        // Five seconds pass for the statistics before the right answer; the stage's own time moves
        // separately below.
        clock_ += 5;
        tap(answer(screen, true));
        advance(1.0f);
    }

    double clock_ = kStart;
};

TEST_F(ReviewLayerTest, TheChoiceOffersEveryContinentAndTheWorldWithWhatIsKnown) {
    ReviewLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isReviewing());
    EXPECT_EQ(labelText(screen, "title"), "Learn");
    for (const char* name : {"learn-Africa", "learn-Europe", "learn-Asia", "learn-NorthAmerica",
                             "learn-SouthAmerica", "learn-Australia", "learn-World", "hardest"}) {
        EXPECT_NE(screen->getChildByName("choice")->getChildByName(name), nullptr) << name;
    }
    ASSERT_TRUE(eng::Stage::instance().saveScreenshot("review-choice.png"));
}

// A large fit runs on a worker thread: the screen opens at once with the model there was, takes
// over the fitted one when it is done and saves it, then stops looking for it.
TEST_F(ReviewLayerTest, AFitOnTheWorkerThreadIsTakenOverAndSavedWhenItIsDone) {
    FlagStatistics* stats = FlagStatistics::getInstance();
    constexpr double kDay = FlagStatistics::kSecondsPerDay;
    // This makes 150 * 6 = 900 answers, enough for the fit to go to the worker thread. Each flag
    // is answered on six days, from 40 to 15 days before the start, and wrongly on every third of
    // them: flag 1 on days 2 and 5.
    for (int id = 1; id <= 150; ++id) {
        for (int day = 0; day < 6; ++day) {
            const auto outcome =
                (id + day) % 3 ? FlagStatistics::Outcome::Right : FlagStatistics::Outcome::Wrong;
            stats->recordAnswer(id, outcome, 0, kStart - (40 - 5 * day) * kDay);
        }
    }
    // The scene is made here rather than through open(), so that the running fit and the old
    // weights can be checked before any frame has a chance to take over the result.
    BaseScene* scene = ReviewLayer::scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(stats->isFitting());
    EXPECT_EQ(stats->model().weights(), MemoryModel::defaultWeights());
    eng::Stage::instance().replaceScene(scene);
    auto* screen = dynamic_cast<ReviewLayer*>(scene->getChildren().front().get());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isScheduled(ReviewLayer::kFitPollKey));
    // The worker needs real time, which the stage's simulated time does not give it, so each round
    // sleeps 10 ms and then lets the screen look once. The limit of 6000 rounds is about a minute
    // and keeps a stuck fit from hanging the test.
    for (int i = 0; i < 6000 && stats->isFitting(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        advance(ReviewLayer::kFitPollInterval);
    }
    ASSERT_FALSE(stats->isFitting());
    EXPECT_NE(stats->model().weights(), MemoryModel::defaultWeights());
    // Not dirty means that the new model has been saved as well as taken over.
    EXPECT_FALSE(stats->isDirty());
    EXPECT_FALSE(screen->isScheduled(ReviewLayer::kFitPollKey));
}

// What the counts mean stands under the last button in every language: the minimum text gap
// from it, above the foot, on one line or two, whichever shows it larger.
class ReviewLayerSizeTest : public ReviewLayerTest,
                            public ::testing::WithParamInterface<ScreenRun> {
  protected:
    [[nodiscard]] eng::Size frameSize() const override { return GetParam().size; }
    [[nodiscard]] TextSize textSize() const override { return GetParam().textSize; }
};

TEST_P(ReviewLayerSizeTest, TheMeaningOfKnownKeepsClearOfTheButtonsAndReadable) {
    const float width = eng::Stage::instance().getVisibleSize().width;
    for (const std::string& language : Localization::getInstance()->getLanguages()) {
        SCOPED_TRACE(language);
        // Set before the screen is opened, so that its labels are built and fitted in this
        // language.
        Settings::settings()->setLanguage(language, false);
        ReviewLayer* screen = open();
        ASSERT_NE(screen, nullptr);
        auto* means = dynamic_cast<eng::Label*>(screen->getChildByName("known-means"));
        eng::Node* hardest = screen->getChildByName("choice")->getChildByName("hardest");
        ASSERT_NE(means, nullptr);
        ASSERT_NE(hardest, nullptr);
        const eng::Rect text = means->getBoundingBox();
        // The two boxes come from different parents, so comparing them directly relies on the
        // choice node standing unmoved and unscaled in the screen. The gap is a fraction of the
        // width, with 0.01 for rounding.
        EXPECT_LE(text.maxY(), hardest->getBoundingBox().minY() - kMinimumTextGap * width + 0.01f);
        EXPECT_GE(text.minY(), Settings::settings()->bannerTop);
        EXPECT_GE(text.minX(), 0);
        EXPECT_LE(text.maxX(), width);
        // One line shrunk to the width gave 0.45 at 320 x 480 in every language. At a larger
        // text size it may shrink more, but never below what the normal size keeps.
        EXPECT_GE(means->getScale() * text_size::factor(GetParam().textSize), 0.6f)
            << means->getString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScreenClasses, ReviewLayerSizeTest,
    ::testing::ValuesIn(withEveryTextSizeAtTheSmallest({{320, 480}, {720, 1280}})), screenRunName);

TEST_F(ReviewLayerTest, AnswersAreRecordedAndAWrongOneComesBackWithWhatItWasTakenFor) {
    ReviewLayer* screen = open();
    screen->startReview("Africa");
    ASSERT_TRUE(screen->isReviewing());
    ASSERT_NE(view(screen), nullptr);
    EXPECT_EQ(labelText(screen, "title"), "Africa");
    EXPECT_EQ(labelText(screen, "known"), "Known: 0/54");

    // Both flags are noted before the taps, because the asked flag changes once the question is
    // finished.
    DataEntry* first = screen->getAskedFlag();
    DataEntry* wrong = answer(screen, false)->entry;
    tap(answer(screen, false));
    advance(0.2f);
    ASSERT_TRUE(eng::Stage::instance().saveScreenshot("review-wrong.png"));
    play(screen, true);
    const FlagStatistics::Record* record = FlagStatistics::getInstance()->recordOf(first->getId());
    ASSERT_NE(record, nullptr);
    // The right tap that followed the wrong one adds nothing: the question counts once, as missed,
    // and the flag chosen by mistake is kept with a count of 1.
    EXPECT_EQ(record->asked, 1);
    EXPECT_EQ(record->right, 0);
    EXPECT_EQ(record->confusions, (std::map<int, int>{{wrong->getId(), 1}}));

    std::vector<DataEntry*> asked;
    for (int i = 0; i < 4; ++i) {
        // Read before playing, since play() leaves the screen on the next question.
        asked.push_back(screen->getAskedFlag());
        play(screen, true);
    }
    // Three other flags, then the one answered wrongly.
    EXPECT_NE(asked[0], first);
    EXPECT_EQ(asked[3], first);
    EXPECT_EQ(FlagStatistics::getInstance()->recordOf(first->getId())->right, 1);
    // Right answers on one day make no flag known, however fresh; the next day the missed one is
    // due again first.
    EXPECT_EQ(labelText(screen, "known"), "Known: 0/54");
    // Moving the clock one day ahead is enough for the recall chances to fall. The flag missed at
    // first must then stand below one answered rightly at once.
    clock_ += FlagStatistics::kSecondsPerDay;
    EXPECT_LT(FlagStatistics::getInstance()->recallChance(first->getId(), clock_),
              FlagStatistics::getInstance()->recallChance(asked[0]->getId(), clock_));
}

TEST_F(ReviewLayerTest, TheDigitKeysAnswerAsOnTheQuizScreen) {
    ReviewLayer* screen = open();
    screen->startReview("Asia");
    DataEntry* asked = screen->getAskedFlag();
    int right = -1;
    for (int i = 0; i < 4; ++i) {
        // The answers' order is not fixed, so the button of the asked flag is looked up. Starting
        // from -1 lets the check below catch a view without it.
        if (view(screen)->answerButton(i)->entry == asked) right = i;
    }
    ASSERT_GE(right, 0);
    // Relies on the digit keys having consecutive codes: the third button, index 2, gives KEY_3.
    const auto key = static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::KEY_1) + right);
    // Press and release are both sent, as from a real key.
    eng::Stage::instance().getEventDispatcher()->dispatchKey(key, true);
    eng::Stage::instance().getEventDispatcher()->dispatchKey(key, false);
    const FlagStatistics::Record* record = FlagStatistics::getInstance()->recordOf(asked->getId());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->right, 1);
}

TEST_F(ReviewLayerTest, BackLeavesTheQuestionsForTheChoiceThenTheScreen) {
    ReviewLayer* screen = open();
    screen->startReview("");
    EXPECT_EQ(labelText(screen, "title"), "World");
    EXPECT_EQ(labelText(screen, "known"), "Known: 0/197");
    // Going back from a question removes its view and returns to the choice on the same screen,
    // which is why the title changes back.
    screen->onBackPressed();
    EXPECT_FALSE(screen->isReviewing());
    EXPECT_EQ(screen->getQuestionLayer(), nullptr);
    EXPECT_EQ(labelText(screen, "title"), "Learn");
}

TEST_F(ReviewLayerTest, TheHardestFlagsAreThoseMissedMostOften) {
    ReviewLayer* screen = open();
    screen->showHardestFlags();
    ASSERT_NE(screen->getHardestPanel(), nullptr);
    // Without any missed flag the panel still opens, with a title that says so.
    EXPECT_EQ(labelText(screen->getHardestPanel(), "hardest-title"), "No hard flags yet");
    screen->onBackPressed();
    EXPECT_EQ(screen->getHardestPanel(), nullptr);

    screen->startReview("Europe");
    DataEntry* missed = screen->getAskedFlag();
    // One question answered wrongly first gives the statistics a single missed flag.
    play(screen, false);
    screen->onBackPressed();
    screen->showHardestFlags();
    ASSERT_NE(screen->getHardestPanel(), nullptr);
    EXPECT_EQ(labelText(screen->getHardestPanel(), "hardest-title"), "My hardest flags");
    // One missed flag makes one row: the first exists and the second does not.
    EXPECT_NE(screen->getHardestPanel()->getChildByName("hardest-0"), nullptr);
    EXPECT_EQ(screen->getHardestPanel()->getChildByName("hardest-1"), nullptr);
    EXPECT_NE(missed, nullptr);
    ASSERT_TRUE(eng::Stage::instance().saveScreenshot("review-hardest.png"));
}

}  // namespace
