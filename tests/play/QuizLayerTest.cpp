/*
 * Plays games on the quiz screen by simulated taps, key events and frames, and compares what the
 * player sees with what the mode has stored. A test opens a mode through the stage, taps answers,
 * then moves time on far enough for an animation or countdown to reach the state it checks. The
 * screen passes answers to its QuizData, so progress and lives are read there, while hearts,
 * timer, question views and the result are read from the nodes. The player's modes outlive a
 * screen, so opening a mode twice in one test carries its progress over. Calls to the platform are
 * recorded by the host and counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Contrast.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "play/QuizLayer.h"
#include "quiz/DataEntry.h"
#include "quiz/Question.h"
#include "services/RemoteConfig.h"
#include "tests/play/support/QuizScreenStage.h"

namespace {

// The contrast between the lightest and the darkest pixel inside `node` on the screen (design
// points are pixels at this frame size), a little inside its edges.
double renderedContrast(const eng::Node* node) {
    // The path is relative to the working directory. Creating a folder that already exists does
    // nothing, so repeated runs are fine.
    std::filesystem::create_directories("play-screens");
    const std::string file = "play-screens/penalty.png";
    // A real contrast ratio is at least 1, so returning 0 makes a threshold check fail when there
    // is no picture to measure.
    if (!eng::Stage::instance().saveScreenshot(file)) return 0;
    const eng::Image shot = eng::loadImage(file);
    if (shot.empty()) return 0;
    // A bounding box is given in the parent's coordinates, so it is the parent's transform, not
    // the node's own, that takes it to the screen. The node must therefore have a parent.
    const eng::Rect area =
        node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
    // The extremes start reversed, at the ends of the luminance range, so the first pixel sets
    // both. If the area is too small for any pixel to be read, the result is 0.05 / 1.05, about
    // 0.05, which also fails a threshold.
    double darkest = 1, lightest = 0;
    // Two pixels are left out on each side: a node spanning 100 to 140 is read from 102 to 137, so
    // pixels blended with the surroundings at the border don't count as its darkest or lightest.
    for (int y = static_cast<int>(area.minY()) + 2; y < static_cast<int>(area.maxY()) - 2; ++y) {
        for (int x = static_cast<int>(area.minX()) + 2; x < static_cast<int>(area.maxX()) - 2;
             ++x) {
            // Scene coordinates grow upwards while image rows are counted from the top, so y = 0
            // in a picture 1280 high reads row 1279. The loop does not clip, so the node has to
            // lie wholly on the screen.
            const std::uint8_t* p = shot.pixel(x, shot.height - 1 - y);
            const double l = eng::contrast::luminance({p[0], p[1], p[2]});
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    }
    // This is the WCAG contrast ratio: the 0.05 added to both sides keeps pure black from dividing
    // by zero, and white on black gives 1.05 / 0.05 = 21.
    return (lightest + 0.05) / (darkest + 0.05);
}

class QuizLayerTest : public QuizScreenStage {
  protected:
    // Lets the mode start from a saved state with these values changed.
    static void preset(QuizData* mode, int progress, int bestProgress) {
        // The mode's own state fills the map first, so the values that are not changed here
        // survive the load. Call this before opening the screen, which takes its first state from
        // the mode.
        eng::VariantMap saved;
        mode->saveData(saved);
        saved["progress"] = progress;
        saved["best-progress"] = bestProgress;
        mode->loadData(saved);
    }

    // Counts by method name whatever the arguments were, and includes earlier calls of the same
    // test until the host is cleared. The cast lets the count be compared with plain int literals.
    [[nodiscard]] long calls(const std::string& method) const {
        return static_cast<long>(host->callsOf(method).size());
    }
};

// Expected places are fractions of the 720 x 1280 frame, with half a point of tolerance for
// rounding.
TEST_F(QuizLayerTest, HeaderHoldsBackNumberBulbsHeartsAndSettingsAboveTheLine) {
    QuizLayer* screen = open("EuropeMultiple");
    ASSERT_NE(screen, nullptr);
    const eng::Rect back = screenRect(screen->getBackButtonNode());
    const eng::Rect settings = screenRect(screen->getSettingsButtonNode());
    const eng::Rect line = screenRect(screen->getLineNode());
    // The side margins are 0.05 * 720 = 36 points, so the buttons reach from 36 to 684 and the
    // line between those edges is 648 wide.
    EXPECT_NEAR(back.minX(), 0.05f * 720, 0.5);
    EXPECT_NEAR(settings.maxX(), 0.95f * 720, 0.5);
    EXPECT_NEAR(back.maxY(), Settings::settings()->statusBarBottom - 0.01f * 1280, 0.5);
    EXPECT_NEAR(back.midY(), settings.midY(), 0.5);
    EXPECT_NEAR(line.size.width, 0.9f * 720, 0.5);
    EXPECT_NEAR(line.size.height, 2, 0.01);
    // Y grows upwards, so the line lies below the buttons when its top is under their bottom edge.
    EXPECT_LT(line.maxY(), back.minY());
    EXPECT_EQ(screen->getTimer(), nullptr);

    // The sign and the number are separate parts of the label, so the value can be compared as an
    // integer without parsing text.
    auto* index = dynamic_cast<NumberLabel*>(screen->getChildByName("index"));
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->prefixLabel()->getString(), "#");
    EXPECT_EQ(index->value(), 1);
    EXPECT_NEAR(screenRect(index).midX(), 360, 1);
    ASSERT_NE(screen->getChildByName("hint-label"), nullptr);
    EXPECT_GT(screenRect(screen->getChildByName("hint-label")).minX(), back.maxX());

    const auto& hearts = screen->getHearts();
    ASSERT_EQ(hearts.size(), 3u);
    // Starts at the settings button's left edge and moves to the left edge of each heart in turn.
    // After the loop it is the edge of the leftmost heart, which must still be clear of the
    // question number.
    float right = settings.minX();
    for (const auto& heart : hearts) {
        const eng::Rect box = screenRect(heart);
        EXPECT_LT(box.maxX(), right);  // each heart left of the one before, none overlapping
        EXPECT_NEAR(box.midY(), settings.midY(), 0.5);
        EXPECT_EQ(heart->getColor(), (eng::Color3B{255, 0, 0}));
        right = box.minX();
    }
    EXPECT_GT(right, screenRect(index).maxX());
}

// One right and one wrong answer in each of the twelve modes show that both paths work without
// ending the game.
TEST_F(QuizLayerTest, MultipleAndTimeModesOfEveryContinentPlay) {
    for (const char* continent :
         {"Africa", "Europe", "Asia", "Australia", "NorthAmerica", "SouthAmerica"}) {
        for (const char* kind : {"Multiple", "Time"}) {
            const std::string name = std::string(continent) + kind;
            SCOPED_TRACE(name);
            QuizLayer* screen = open(name);
            ASSERT_NE(screen, nullptr);
            ASSERT_NE(view(), nullptr);
            EXPECT_EQ(screen->getTimer() != nullptr, std::string(kind) == "Time");
            answerRight();
            tap(wrongButton(0));
            // The wrong answer leaves both figures where the right one put them: progress 1, and
            // the number one above it, since it names the question being asked.
            EXPECT_EQ(screen->getQuizData()->getProgress(), 1);
            EXPECT_EQ(screen->getQuestionNumber()->getValue(), 2);
            EXPECT_FALSE(screen->isResultShown());
        }
    }
}

TEST_F(QuizLayerTest, FirstQuestionComesQuietlyTheNextOnesFlyIn) {
    QuizLayer* screen = open("EuropeMultiple");
    EXPECT_EQ(screen->getQuestionsShown(), 1);
    EXPECT_EQ(played("playEffect fly.mp3 1 0 0.5"), 0);
    EXPECT_TRUE(rightButton()->isEnabled());
    // Read before the answer, because the change to the second question adds a bulb.
    const int bulbs = Player::player()->getHints()->getValue();

    // A bare tap, so that the test can step through the change of views itself and look at it half
    // way.
    tap(rightButton());
    EXPECT_EQ(screen->getQuizData()->getProgress(), 1);
    // Progress counts with the tap. By this point the second view has been made but is still on
    // its way in, which is the moment the checks on the sound and the disabled buttons need.
    advance(0.6f);
    advance(kStep);
    EXPECT_EQ(screen->getQuestionsShown(), 2);
    EXPECT_EQ(played("playEffect fly.mp3 1 0 0.5"), 1);
    EXPECT_EQ(screen->getQuestionNumber()->getValue(), 2);
    EXPECT_EQ(Player::player()->getHints()->getValue(), bulbs + 1);
    // The new view enters from the right with its buttons off until it has arrived.
    EXPECT_FALSE(rightButton()->isEnabled());
    advance(0.5f);
    EXPECT_TRUE(rightButton()->isEnabled());
    int views = 0;  // the answered view has gone
    // The cast picks the question views out of the screen's children, and each match adds 1. A
    // second one would mean that the answered view is still attached.
    for (const auto& child : screen->getChildren())
        views += dynamic_cast<QuestionLayer*>(child.get()) != nullptr;
    EXPECT_EQ(views, 1);
}

TEST_F(QuizLayerTest, ThirdWrongAnswerRevealsTheAnswerAndSlidesTheResultIn) {
    QuizLayer* screen = open("EuropeMultiple");
    const auto& hearts = screen->getHearts();
    tap(wrongButton(0));
    // Gives the heart's change of colour time to finish before it is compared.
    advance(0.4f);
    EXPECT_EQ(screen->getQuizData()->getLives(), 2);
    EXPECT_EQ(hearts[0]->getColor(), eng::Color3B::WHITE);  // from the settings button outwards
    EXPECT_EQ(hearts[1]->getColor(), (eng::Color3B{255, 0, 0}));
    tap(wrongButton(1));
    advance(0.4f);
    EXPECT_EQ(hearts[1]->getColor(), eng::Color3B::WHITE);
    EXPECT_FALSE(screen->isResultShown());

    // Fetched while the question is still open, so that the same button can be looked at once the
    // game is lost.
    AnswerButton* right = rightButton();
    tap(wrongButton(2));
    EXPECT_TRUE(screen->isResultShown());
    // The loss only marks the mode here. The reset itself takes effect when the mode is next
    // opened, so the result can still show the finished game.
    EXPECT_TRUE(screen->getQuizData()->getResetOnStart());
    EXPECT_EQ(right->getNormalImage()->getColor(), MultipleChoiceQuestionLayer::kCorrectColor);
    EXPECT_FALSE(right->isEnabled());
    FinalLayer* result = screen->getFinalLayer();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getType(), FinalLayer::Type::GameOver);
    // Stops 0.05 s before the delay ends: the result still waits one screen width to the right.
    // The next 0.5 s cover the rest of the delay and the slide, which carries the question view
    // out to the left at the same time.
    advance(1.45f);
    EXPECT_NEAR(result->getPosition().x, 720, 0.01);  // the answer shows for 1.5 s first
    EXPECT_FALSE(result->getMenu()->isEnabled());
    advance(0.5f);
    EXPECT_NEAR(result->getPosition().x, 0, 0.01);
    EXPECT_NEAR(view()->getPosition().x, -720, 0.01);
    EXPECT_TRUE(result->getMenu()->isEnabled());

    // A late report must not ask another question or take a fourth life, so the count of questions
    // stays at 1 and the lives at 0 instead of falling below it.
    screen->onQuestionDone();  // events after the result change nothing
    screen->onUpdateScore(false, 0, {});
    advance(0.1f);
    EXPECT_EQ(screen->getQuestionsShown(), 1);
    EXPECT_EQ(screen->getQuizData()->getLives(), 0);
}

// A waiting race draws exactly the frames in which its clock's text changed (tenths of a
// second), with the keyboard's focus ring shown or not.
TEST_F(QuizLayerTest, AWaitingRaceDrawsExactlyWhenItsClockTextChanges) {
    QuizLayer* screen = open("AfricaTime");
    ASSERT_NE(screen, nullptr);
    eng::Label* clock = screen->getTimer()->getLabel();
    eng::Stage& stage = eng::Stage::instance();
    // Both passes use the same running race, first without the ring and then with it, so the ring
    // is the one thing that differs.
    for (bool ring : {false, true}) {
        SCOPED_TRACE(ring ? "focus ring shown" : "no focus ring");
        if (ring) {
            eng::FocusNavigator::instance().install();
            // The ring appears on keyboard use, so a Tab press brings it up; the check after the
            // wait confirms that it is still there.
            stage.getEventDispatcher()->dispatchKey(eng::KeyCode::TAB, true);
        }
        advance(1.5f);  // the question's buttons have come in
        EXPECT_EQ(eng::FocusNavigator::instance().isRingVisible(), ring);
        // Counting the two kinds of mismatch apart tells a needless redraw from a missed one. With
        // both at zero, a frame is drawn exactly when the text changes.
        int changes = 0, drawnWithoutChange = 0, changedWithoutDraw = 0;
        for (int frame = 0; frame < 120; ++frame) {
            // Text and frame count are taken before the tick, so the differences afterwards belong
            // to this one frame.
            const std::string before = clock->getString();
            const unsigned drawn = stage.getDrawnFrames();
            stage.tick(kStep);
            const bool changed = clock->getString() != before;
            const bool draws = stage.getDrawnFrames() != drawn;
            changes += changed;
            drawnWithoutChange += draws && !changed;
            changedWithoutDraw += changed && !draws;
        }
        // Two seconds hold twenty tenths; one less is accepted because the window need not start
        // on a change.
        EXPECT_GE(changes, 19);  // two seconds in tenths
        EXPECT_EQ(drawnWithoutChange, 0);
        EXPECT_EQ(changedWithoutDraw, 0);
    }
    // The navigator is a shared instance, so it is taken out again to keep the ring and its key
    // handling away from later tests.
    eng::FocusNavigator::instance().uninstall();
}

TEST_F(QuizLayerTest, TimedGameChargesWrongAnswersAndEndsWhenTheClockRunsOut) {
    QuizLayer* screen = open("AfricaTime");
    TimerNode* timer = screen->getTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(screen->getHearts().empty());
    EXPECT_FLOAT_EQ(timer->getTime(), 60);
    EXPECT_TRUE(timer->isRunningTimer());
    advance(1.0f);
    EXPECT_NEAR(timer->getTime(), 59, 0.11);

    // The penalty text starts where the tapped button stands, so the place is noted before the
    // tap.
    const eng::Vec2 place = wrongButton(0)->getPosition();
    tap(wrongButton(0));
    // One second has run and the wrong answer costs five: 60 - 1 - 5 = 54.
    EXPECT_NEAR(timer->getTime(), 54, 0.11);
    eng::Node* flying = screen->getChildByName(QuizLayer::kFlyingTextName);
    ASSERT_NE(flying, nullptr);
    ASSERT_EQ(flying->getChildrenCount(), 1u);
    auto* penalty = dynamic_cast<eng::Label*>(flying->getChildren().front().get());
    ASSERT_NE(penalty, nullptr);
    EXPECT_EQ(penalty->getString(), "-5");
    EXPECT_EQ(flying->getPosition(), place);
    // It reads over the wrong answer's red as over the background: the rendered badge's
    // lightest and darkest pixels (the text and the badge) stand 4.5:1 apart or more.
    advance(1 / 60.0f);
    EXPECT_GE(renderedContrast(flying), eng::contrast::kText);
    advance(0.4f);
    // The text rises by 0.05 * 1280 = 64 points; the tolerance of 4 allows for the last frames of
    // the movement.
    EXPECT_NEAR(flying->getPosition().y, place.y + 0.05f * 1280, 4);
    tap(wrongButton(1));
    tap(wrongButton(2));
    EXPECT_FALSE(screen->isResultShown());  // a game without lives goes on

    AnswerButton* right = rightButton();
    // At most about 43.6 s are left: 54, less 0.4 s of waiting and two more penalties of 5. Fifty
    // seconds in coarse steps of 0.1 s are sure to run the clock out.
    advance(50.0f, 0.1f);
    EXPECT_TRUE(screen->isTimeUp());
    EXPECT_TRUE(screen->isResultShown());
    EXPECT_EQ(played(effect("timer.mp3")), 1);
    EXPECT_EQ(right->getNormalImage()->getColor(), AnswerButton::kNormalColor);  // not revealed
    advance(0.41f);
    EXPECT_NEAR(screen->getFinalLayer()->getPosition().x, 0, 0.01);  // at once, no delay
    // A second report of the end must be ignored, so the sound's count stays at 1.
    screen->onTimerEvent();
    EXPECT_EQ(played(effect("timer.mp3")), 1);
}

TEST_F(QuizLayerTest, PenaltyTextShowsTheDirectionOfTheClock) {
    // The flag says that the clock counts down. A penalty then takes time away and gets a minus;
    // on a clock counting up it adds time. Whole seconds are written without decimals, 2.5 keeps
    // its fraction.
    EXPECT_EQ(QuizLayer::penaltyText(5, true), "-5");
    EXPECT_EQ(QuizLayer::penaltyText(5, false), "+5");
    EXPECT_EQ(QuizLayer::penaltyText(2.5f, true), "-2.5");
}

TEST_F(QuizLayerTest, TheSettingsScreenComesOverTheGameAndPausesTheCountdown) {
    QuizLayer* screen = open("EuropeTime");
    advance(2.0f);
    const float left = screen->getTimer()->getTime();
    tap(screen->getSettingsButtonNode());
    EXPECT_EQ(played(effect("button.mp3")), 1);
    // Five seconds pass with the settings open. A clock still running would be well outside the
    // tolerance below.
    advance(5.0f);
    auto* settings = dynamic_cast<BaseScene*>(eng::Stage::instance().getRunningScene());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->tag, LayerTag::SettingsScreen);
    EXPECT_EQ(eng::Stage::instance().getSceneCount(), 2u);  // the game stays below
    EXPECT_FALSE(screen->getTimer()->isRunningTimer());
    EXPECT_NEAR(screen->getTimer()->getTime(), left, 0.11);

    // False stands for the key's release, which is what closes the settings screen here.
    eng::Stage::instance().getEventDispatcher()->dispatchKey(eng::KeyCode::BACK, false);
    advance(1.0f);
    EXPECT_EQ(eng::Stage::instance().getRunningScene(), screen->getScene());
    EXPECT_TRUE(screen->getTimer()->isRunningTimer());
    // Of the six seconds since the clock was read, only the one after the return is charged.
    EXPECT_NEAR(screen->getTimer()->getTime(), left - 1, 0.21);
}

TEST_F(QuizLayerTest, CompletingTheModeShowsTheCompletionOnceInsteadOfTheNextQuestion) {
    QuizData* mode = Player::player()->quizModeWithName("EuropeMultiple");
    // Both values stand one short of the target: the next right answer completes the mode, and the
    // best result does not yet count as a completion already seen.
    preset(mode, mode->completionTarget - 1, mode->completionTarget - 1);
    QuizLayer* screen = openMode(mode);
    EXPECT_FALSE(screen->isCompletionSeen());
    answerRight();
    EXPECT_EQ(played(effect("win.mp3")), 1);
    EXPECT_TRUE(screen->isResultShown());
    ASSERT_NE(screen->getFinalLayer(), nullptr);
    EXPECT_EQ(screen->getFinalLayer()->getType(), FinalLayer::Type::ModeComplete);
    // The count stays at 1 because the completion takes the place of the next question.
    EXPECT_EQ(screen->getQuestionsShown(), 1);
    EXPECT_FALSE(mode->getResetOnStart());  // completing is not losing

    // Once complete, later games go on without celebrating again.
    QuizLayer* again = openMode(mode);
    EXPECT_TRUE(again->isCompletionSeen());
    answerRight();
    EXPECT_FALSE(again->isResultShown());
    EXPECT_EQ(again->getQuestionsShown(), 2);
    // The single play is the one from the first screen; the second screen added none.
    EXPECT_EQ(played(effect("win.mp3")), 1);
}

TEST_F(QuizLayerTest, InterstitialComesAtTheCadenceAfterTheFifthQuestion) {
    QuizLayer* screen = open("EuropeMultiple");
    // The host reports that it had nothing to show, so the first attempt fails and the retry can
    // be observed.
    host->interstitialShown = false;
    const int due = screen->getNextInterstitialAt();
    EXPECT_GE(due, 18);
    EXPECT_LE(due, 22);
    // Stops one view short of the due one. With 18 due, the loop ends at 17 shown without a
    // request, and the next view makes the first attempt.
    while (screen->getQuestionsShown() < due - 1) {
        // The mode is moved on before the screen is told to show its question, the order in which
        // the two belong together.
        screen->getQuizData()->nextQuestion(0);
        screen->nextQuestion(false);
    }
    EXPECT_EQ(calls("showInterstitial"), 0);
    screen->getQuizData()->nextQuestion(0);
    screen->nextQuestion(false);
    EXPECT_EQ(calls("showInterstitial"), 1);  // none loaded: one is asked for, and tried again
    EXPECT_EQ(calls("cacheInterstitial"), 1);
    host->interstitialShown = true;
    // The failed attempt left the interstitial due, so the very next view tries again. This time
    // it succeeds, and a new due count is drawn from the current one.
    screen->nextQuestion(false);
    EXPECT_EQ(calls("showInterstitial"), 2);
    const int next = screen->getNextInterstitialAt();
    EXPECT_GE(next, screen->getQuestionsShown() + 18);
    EXPECT_LE(next, screen->getQuestionsShown() + 22);
    EXPECT_GE(Player::player()->getInterstitialCounter(),
              RemoteConfig::getGlobalInterstitialMinimumInitValue());
}

TEST_F(QuizLayerTest, InterstitialCadenceEdgeCases) {
    // A small interval would be due at once, but never before the sixth view of a screen.
    QuizData* mode = Player::player()->quizModeWithName("EuropeMultiple");
    mode->interstitialInterval = 1;
    QuizLayer* screen = openMode(mode);
    host->interstitialShown = true;
    // Opening the screen showed the first view, so four more make five, and the call after them
    // brings the sixth.
    for (int i = 0; i < 4; ++i) screen->nextQuestion(false);
    EXPECT_EQ(screen->getQuestionsShown(), 5);
    EXPECT_EQ(calls("showInterstitial"), 0);
    screen->nextQuestion(false);
    EXPECT_EQ(calls("showInterstitial"), 1);

    // A mode counting down the player's counters: each view lowers the global counter, and
    // the hybrid rule waits for the interstitial counter, which right answers lower.
    mode->useGlobalCounter = true;
    // Each counted right answer lowers the interstitial counter by this weight, so the 8 set below
    // takes two of them to reach zero.
    mode->interstitialWeight = 4;
    Player::player()->setGlobalCounter(10);
    Player::player()->setInterstitialCounter(8);
    screen = openMode(mode);
    // Opening the screen is itself a view, so 10 becomes 9; the five views that follow bring it to
    // 4.
    EXPECT_EQ(Player::player()->getGlobalCounter(), 9);
    for (int i = 0; i < 5; ++i) screen->nextQuestion(false);
    EXPECT_EQ(Player::player()->getGlobalCounter(), 4);
    // Still the one call from the first part: six views have passed, but the interstitial counter
    // stands at 8.
    EXPECT_EQ(calls("showInterstitial"), 1);
    screen->onUpdateScore(true, 0, {});
    screen->onUpdateScore(true, 0, {});  // the second report of one question is ignored
    EXPECT_EQ(Player::player()->getInterstitialCounter(), 4);
    // A new view lets an answer count again, so the next report takes the counter from 4 to 0.
    screen->nextQuestion(false);
    screen->onUpdateScore(true, 0, {});
    EXPECT_EQ(Player::player()->getInterstitialCounter(), 0);
    screen->nextQuestion(false);
    EXPECT_EQ(calls("showInterstitial"), 2);
    EXPECT_GE(Player::player()->getGlobalCounter(), 0);

    // The timed race never shows one.
    host->clear();
    QuizLayer* race = open("EuropeTime");
    // Thirty views go past 22, the latest first due count seen in the cadence test.
    for (int i = 0; i < 30; ++i) race->nextQuestion(false);
    EXPECT_EQ(calls("showInterstitial"), 0);
}

TEST_F(QuizLayerTest, QuittingMidGameAndRestartingFindsTheSameQuestion) {
    QuizLayer* screen = open("EuropeMultiple");
    answerRight();
    answerRight();
    tap(wrongButton(0));
    const Question* asked = screen->getQuizData()->getActiveQuestion();
    // The ids are copied because objects from before the restart cannot be compared with those
    // loaded after it. Their order matters too, since it decides which answer stands where.
    std::vector<int> ids;
    for (const auto& [entry, parameter] : asked->getEntries()) ids.push_back(entry->getId());
    const int selected = asked->getSelectedIndex();
    restartProgram();

    QuizLayer* restarted = open("EuropeMultiple");
    const QuizData* mode = restarted->getQuizData();
    // Two right answers and one wrong give progress 2, two lives left and question number 3.
    EXPECT_EQ(mode->getProgress(), 2);
    EXPECT_EQ(mode->getLives(), 2);
    EXPECT_EQ(restarted->getQuestionNumber()->getValue(), 3);
    const Question* again = mode->getActiveQuestion();
    std::vector<int> againIds;
    for (const auto& [entry, parameter] : again->getEntries()) againIds.push_back(entry->getId());
    EXPECT_EQ(againIds, ids);
    EXPECT_EQ(again->getSelectedIndex(), selected);
    EXPECT_EQ(restarted->getHearts()[0]->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(restarted->getHearts()[1]->getColor(), (eng::Color3B{255, 0, 0}));
}

TEST_F(QuizLayerTest, LostGameStartsAfreshOnTheNextScreen) {
    QuizLayer* screen = open("EuropeMultiple");
    answerRight();
    // Three different wrong buttons use up the three lives.
    for (int i = 0; i < 3; ++i) tap(wrongButton(i));
    ASSERT_TRUE(screen->isResultShown());
    QuizLayer* next = open("EuropeMultiple");
    // Opening the mode again is what clears the lost game: progress and lives start over, while
    // the best result of 1 is kept.
    EXPECT_EQ(next->getQuizData()->getProgress(), 0);
    EXPECT_EQ(next->getQuizData()->getLives(), 3);
    EXPECT_EQ(next->getQuizData()->getBestProgress(), 1);
}

}  // namespace
