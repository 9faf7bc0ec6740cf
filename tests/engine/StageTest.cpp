/*
 * Checks the stage, which ties scenes, the scheduler, events and drawing together one tick at a
 * time. A tick runs queued work and callbacks, applies scene changes, draws if the picture needs
 * it and drains the object pool; the tests read the result from a life cycle log and a recording
 * device. The first fixture covers scaling, the scene stack, fades, partial redraws and work from
 * other threads. The second starts from a still scene already drawn once, and checks which changes
 * cost a frame and when the stage next has work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/ColorActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/support/LifeCycleLogger.h"
#include "engine/support/StageFixture.h"

namespace {

using eng::Scene;
using eng::Stage;
using eng::Vec2;

using LoggingScene = eng::test::LifeCycleLogger<Scene>;

class StageTest : public eng::test::StageFixture {
  protected:
    Stage& stage = Stage::instance();
    std::vector<std::string> log;
    // Scenes made here write to one shared log under their own names, so the order of events
    // across several scenes can be compared as a single list.
    LoggingScene* scene(const std::string& name) { return LoggingScene::create(name, &log); }
};

TEST_F(StageTest, ShowAllScalesByTheSmallerRatioAndCentres) {
    stage.setFrameSize({720, 1280});
    stage.setDesignResolutionSize(320, 480);
    // The width ratio is 720 / 320 = 2.25 and the height ratio 1280 / 480 is about 2.67; the
    // smaller one keeps the whole design visible.
    EXPECT_FLOAT_EQ(stage.getFrameScale(), 2.25f);
    EXPECT_EQ(stage.getVisibleSize(), eng::Size(320, 480));
    EXPECT_EQ(stage.getVisibleOrigin(), Vec2(0, 0));
    // 480 × 2.25 = 1080 pixels high, 100 pixels of bar above and below.
    eng::AffineTransform t = stage.getDesignToFrameTransform();
    EXPECT_EQ(t.apply({0, 0}), Vec2(0, 1180));
    EXPECT_EQ(t.apply({320, 480}), Vec2(720, 100));
    EXPECT_EQ(stage.convertFrameToDesign({360, 640}), Vec2(160, 240));

    stage.setFrameSize({1000, 480});
    EXPECT_FLOAT_EQ(stage.getFrameScale(), 1);
    // Here the height decides: 480 / 480 = 1, which leaves (1000 - 320) / 2 = 340 pixels on each
    // side.
    EXPECT_EQ(stage.getDesignToFrameTransform().apply({0, 480}), Vec2(340, 0));
}

TEST_F(StageTest, ReplacePushAndPopCallTheLifeCycleAfterTheFrame) {
    LoggingScene* a = scene("a");
    stage.runWithScene(a);
    EXPECT_EQ(stage.getRunningScene(), a);
    // The first scene enters at once, with no tick; the later changes in this test wait for one.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "appeared a"}));

    log.clear();
    LoggingScene* b = scene("b");
    stage.pushScene(b);
    EXPECT_EQ(stage.getRunningScene(), a) << "queued until the frame's callbacks have run";
    tick(0);
    EXPECT_EQ(stage.getRunningScene(), b);
    EXPECT_EQ(stage.getSceneCount(), 2u);
    // A covered scene exits but is not cleaned up, because it stays on the stack and enters again
    // when the one above is popped. Popped and replaced scenes do get their cleanup.
    EXPECT_EQ(log, (std::vector<std::string>{"leaving a", "exit a", "enter b", "appeared b"}));

    log.clear();
    stage.popScene();
    tick(0);
    EXPECT_EQ(stage.getRunningScene(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving b", "exit b", "cleanup b", "enter a",
                                             "appeared a"}));

    log.clear();
    stage.replaceScene(scene("c"));
    tick(0);
    EXPECT_EQ(stage.getSceneCount(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving a", "exit a", "cleanup a", "enter c",
                                             "appeared c"}));

    // Popping the only scene ends the stage.
    stage.popScene();
    tick(0);
    tick(0);
    EXPECT_TRUE(stage.isEnded());
    EXPECT_EQ(stage.getRunningScene(), nullptr);
}

TEST_F(StageTest, SceneChangesAskedForInCallbacksWaitForTheEndOfTheFrame) {
    LoggingScene* a = scene("a");
    stage.runWithScene(a);
    LoggingScene* b = scene("b");
    int laterCallbacks = 0;
    a->scheduleOnce([&](float) { stage.replaceScene(b); }, 0, "go");
    a->scheduleOnce(
        [&](float) {
            ++laterCallbacks;
            EXPECT_EQ(stage.getRunningScene(), a);
        },
        0, "after");
    // Both timers are due in this one tick. The first only asks for the change, so the second
    // still sees the old scene, and the new one is running by the time the tick returns.
    tick(0.1f);
    EXPECT_EQ(laterCallbacks, 1);
    EXPECT_EQ(stage.getRunningScene(), b);
}

TEST_F(StageTest, FadeSplitsItsDurationAndCallsTheTransitionCallbacksOnTime) {
    stage.runWithScene(scene("a"));
    log.clear();
    LoggingScene* b = scene("b");
    auto* fade = eng::TransitionFade::create(1, b);
    stage.replaceScene(fade);
    tick(0);
    EXPECT_EQ(stage.getRunningScene(), fade);
    // Both scenes are live during the fade: the incoming one has entered but not appeared, and the
    // outgoing one is leaving but has not exited.
    EXPECT_EQ(log, (std::vector<std::string>{"leaving a", "enter b"}));
    EXPECT_EQ(fade->getOverlayOpacity(), 0);

    tick(0.25f);
    // Half of the second goes to fading out and half to fading in. At 0.25 s the overlay is
    // halfway up, 127.5 rounded to 128; it is full at 0.5 s and halfway down at 0.75 s.
    EXPECT_EQ(fade->getOverlayOpacity(), 128);
    tick(0.25f);
    EXPECT_EQ(fade->getOverlayOpacity(), 255);
    tick(0.25f);
    EXPECT_EQ(fade->getOverlayOpacity(), 128);
    EXPECT_EQ(log.size(), 2u);
    tick(0.25f);
    EXPECT_EQ(stage.getRunningScene(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving a", "enter b", "exit a", "cleanup a",
                                             "appeared b"}));
    EXPECT_EQ(stage.getSceneCount(), 1u);
}

TEST_F(StageTest, FadeDrawsTheOutgoingSceneThenTheIncomingUnderTheColour) {
    Scene* a = scene("a");
    a->addChild(eng::ColorLayer::create({255, 0, 0, 255}));
    stage.runWithScene(a);
    Scene* b = scene("b");
    b->addChild(eng::ColorLayer::create({0, 0, 255, 255}));
    stage.replaceScene(eng::TransitionFade::create(1, b, {0, 255, 0}));
    tick(0);
    tick(0.25f);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].vertices[0].color, (eng::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(device.calls[1].vertices[0].color, (eng::Color4B{0, 255, 0, 128}));
    // This step goes from 0.25 s to 0.75 s, past the middle, so the layer under the overlay is now
    // the incoming scene's.
    tick(0.5f);
    EXPECT_EQ(device.calls[0].vertices[0].color, (eng::Color4B{0, 0, 255, 255}));
}

// A fade's overlay is drawn only where it shows: not over a scene it covers fully, and not over a
// blank frame of its own colour (a loading screen that shows nothing, fading through black).
TEST_F(StageTest, AFadeDrawsNoOverlayWhereItCannotShow) {
    // The clear colour has to match the black this fade uses by default; over a blank frame of
    // another colour the overlay would show and be drawn.
    stage.setClearColor({0, 0, 0, 255});
    stage.runWithScene(scene("blank"));
    Scene* b = scene("b");
    b->addChild(eng::ColorLayer::create({0, 0, 255, 255}));
    stage.replaceScene(eng::TransitionFade::create(1, b));
    tick(0);
    for (float step : {0.25f, 0.25f}) {
        // At 0.25 s a black overlay lies over a black blank frame, and at 0.5 s it covers the
        // scene fully, so both frames come out as the plain clear colour.
        tick(step);
        EXPECT_TRUE(device.calls.empty()) << "first half and the full overlay";
    }
    tick(0.25f);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].vertices[0].color, (eng::Color4B{0, 0, 255, 255}));
    EXPECT_EQ(device.calls[1].vertices[0].color, (eng::Color4B{0, 0, 0, 128}));
}

// On a device that keeps its frame, a tick draws only the boxes where the picture changed, nothing
// when a change leaves it as it was, and the whole frame for a large change or when asked to.
TEST_F(StageTest, AKeptFrameIsRedrawnOnlyWhereItChanged) {
    device.keeps = true;
    Scene* s = runNewScene();
    s->addChild(eng::ColorLayer::create({0, 0, 255, 255}));
    eng::ColorLayer* square = eng::ColorLayer::create({255, 0, 0, 255}, 20, 20);
    square->setPosition({10, 10});
    s->addChild(square);
    tick(0);
    EXPECT_EQ(device.frames, 1);
    const unsigned drawn = stage.getDrawnFrames();

    square->setColor({0, 255, 0});
    tick(0);
    // Whole frames and frames drawn over a kept picture are counted apart, so this count stays at
    // 1 while the kept count goes up.
    EXPECT_EQ(device.frames, 1);
    EXPECT_EQ(device.keptFrames, 1);
    EXPECT_EQ(stage.getPartialFrames(), 1u);
    EXPECT_EQ(stage.getDrawnFrames(), drawn + 1);
    // The square spans rows 450 to 470 of the frame (y runs down), a pixel more on each side.
    EXPECT_EQ(device.fills, (std::vector<eng::Rect>{eng::Rect(9, 449, 22, 22)}));
    ASSERT_EQ(device.calls.size(), 2u) << "the background under the box and the square";

    // The comparison is with the picture last drawn, not with each step in between, so two moves
    // that cancel out leave no changed box.
    square->setPosition({40, 40});
    square->setPosition({10, 10});
    tick(0);
    EXPECT_EQ(stage.getDrawnFrames(), drawn + 1) << "moved and back: nothing to draw";
    EXPECT_EQ(device.keptFrames, 1);

    // The square now covers 300 × 400 of 320 × 480 points, about 78% of the frame, so the whole
    // frame is drawn instead of a box.
    square->setContentSize({300, 400});
    tick(0);
    EXPECT_EQ(device.frames, 2) << "most of the frame changed";
    stage.setNeedsRedraw();
    tick(0);
    EXPECT_EQ(device.frames, 3);
    // The three are the recoloured square, the large change and the redraw asked for.
    EXPECT_EQ(stage.getDrawnFrames(), drawn + 3);
}

TEST_F(StageTest, PushThroughAFadeKeepsTheCoveredSceneAlive) {
    stage.runWithScene(scene("a"));
    log.clear();
    stage.pushScene(eng::TransitionFade::create(0.5f, scene("b")));
    tick(0);
    tick(0.5f);
    // Unlike the fade that replaces a scene, this one logs no cleanup for the outgoing scene,
    // which remains on the stack underneath.
    EXPECT_EQ(log, (std::vector<std::string>{"leaving a", "enter b", "exit a", "appeared b"}));
    EXPECT_EQ(stage.getSceneCount(), 2u);
    log.clear();
    stage.popScene();
    tick(0);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving b", "exit b", "cleanup b", "enter a",
                                             "appeared a"}));
}

TEST_F(StageTest, PopThroughAFadeShowsTheTopSceneThenTheUncoveredOne) {
    LoggingScene* a = scene("a");
    a->addChild(eng::ColorLayer::create({255, 0, 0, 255}));
    stage.runWithScene(a);
    LoggingScene* b = scene("b");
    b->addChild(eng::ColorLayer::create({0, 0, 255, 255}));
    stage.pushScene(b);
    tick(0);
    log.clear();
    stage.popScene(1, {0, 255, 0});
    tick(0);
    // The popped scene is off the stack as soon as the fade starts, though it is still drawn in
    // the first half and is cleaned up only when the fade ends.
    EXPECT_EQ(stage.getSceneCount(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving b", "enter a"}));
    tick(0.25f);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].vertices[0].color, (eng::Color4B{0, 0, 255, 255}));
    EXPECT_EQ(device.calls[1].vertices[0].color, (eng::Color4B{0, 255, 0, 128}));
    tick(0.5f);
    EXPECT_EQ(device.calls[0].vertices[0].color, (eng::Color4B{255, 0, 0, 255}));
    tick(0.25f);
    EXPECT_EQ(stage.getRunningScene(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving b", "enter a", "exit b", "cleanup b",
                                             "appeared a"}));
    // Popping the last scene through a fade still ends the stage.
    stage.popScene(0.5f);
    tick(0);
    tick(0);
    EXPECT_TRUE(stage.isEnded());
}

TEST_F(StageTest, ANewChangeDuringAFadeFinishesTheFadeFirst) {
    stage.runWithScene(scene("a"));
    stage.replaceScene(eng::TransitionFade::create(1, scene("b")));
    tick(0);
    tick(0.3f);
    log.clear();
    LoggingScene* c = scene("c");
    stage.replaceScene(c);
    // One tick of no length does it all: the fade is cut short at 0.3 s, b gets the appeared it
    // was owed, and then b goes through its own full exit before c enters. No scene misses a life
    // cycle call.
    tick(0);
    EXPECT_EQ(stage.getRunningScene(), c);
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "cleanup a", "appeared b", "leaving b",
                                             "exit b", "cleanup b", "enter c", "appeared c"}));
}

TEST_F(StageTest, TickRunsQueuedWorkThenCallbacksThenDrawsAndDrains) {
    stage.runWithScene(scene("a"));
    std::vector<std::string> order;
    int owner = 0;
    stage.getScheduler()->schedule([&](float) { order.push_back("callback"); }, &owner, 0, false,
                                   "k");
    std::thread worker([&] { stage.runOnMainThread([&] { order.push_back("queued"); }); });
    // Joining before the tick makes sure the work is in the queue, so the order checked below does
    // not depend on thread timing.
    worker.join();
    int framesBefore = device.frames;
    eng::Object* loose = eng::Node::create();
    // The second pointer keeps the node readable after the tick. Once the pool lets go, its
    // reference is the only one left.
    eng::Ptr<eng::Object> watch = loose;
    tick(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "callback"}));
    EXPECT_EQ(device.frames, framesBefore + 1);
    EXPECT_EQ(watch->referenceCount(), 1u) << "the frame drained the pool";

    // Stopped, a tick still runs queued work but neither callbacks nor drawing.
    stage.stopAnimation();
    stage.runOnMainThread([&] { order.push_back("queued while stopped"); });
    tick(0.1f);
    EXPECT_EQ(order.back(), "queued while stopped");
    EXPECT_EQ(device.frames, framesBefore + 1);
    stage.startAnimation();
    tick(0.1f);
    EXPECT_EQ(order.back(), "callback");
}

TEST_F(StageTest, WorkPostedFromManyThreadsWhileTheStageTicksRunsOnceEachOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    int ran = 0;  // only touched on the main thread
    bool allOnMain = true;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                stage.runOnMainThread([&] {
                    ++ran;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
        });
    // Ticking while the threads still post is the point of the test. The frame limit makes a lost
    // piece of work fail the count below instead of looping forever.
    for (int frame = 0; frame < 10000 && ran < 800; ++frame) tick(0);
    for (auto& poster : posters) poster.join();
    // The loop can stop before every post has arrived, so a last tick after the joins picks up the
    // rest: 4 threads × 200 = 800.
    tick(0);
    EXPECT_EQ(ran, 800);
    EXPECT_TRUE(allOnMain);
}

TEST_F(StageTest, ScreenshotDrawsTheCurrentFrameAndHandsItToTheWriter) {
    EXPECT_FALSE(stage.saveScreenshot("/nowhere/shot.png")) << "no writer yet";
    std::string written;
    stage.setPngWriter([&](const eng::Image& image, const std::string& path) {
        written = path + " " + std::to_string(image.width) + "x" + std::to_string(image.height);
        return true;
    });
    stage.runWithScene(scene("a"));
    // No tick has run since the scene was set, so the picture handed to the writer is drawn by
    // this call itself.
    EXPECT_TRUE(stage.saveScreenshot("shot.png"));
    EXPECT_EQ(written, "shot.png 320x480");
}

}  // namespace

namespace idle {

using eng::test::RecordingRenderDevice;

// A still scene with one picture-free node, drawn once.
class StageIdleTest : public eng::test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        scene = runNewScene();
        node = eng::ColorLayer::create({200, 0, 0, 255}, 40, 40);
        scene->addChild(node);
        tick(kFrame);
        drawn = device.frames;
        ASSERT_TRUE(stage.isIdle());
    }
    // Frames drawn by `frames` ticks.
    int drawsIn(int frames) {
        // The device's counter runs on from earlier ticks, so the difference is taken. It counts
        // whole frames, which is enough here because this fixture does not turn on the kept frame.
        int before = device.frames;
        tick(kFrame, frames);
        return device.frames - before;
    }
    static constexpr float kFrame = 1 / 60.0f;
    Stage& stage = Stage::instance();
    Scene* scene = nullptr;
    eng::Node* node = nullptr;
    int drawn = 0;
};

TEST_F(StageIdleTest, AStillScreenIsNotDrawnAgain) {
    EXPECT_EQ(drawsIn(30), 0);
    EXPECT_EQ(stage.secondsUntilWork(), std::numeric_limits<double>::infinity());
}

TEST_F(StageIdleTest, ARunningActionKeepsFramesComingUntilItEnds) {
    node->runAction(eng::MoveBy::create(0.5f, Vec2(100, 0)));
    EXPECT_FALSE(stage.isIdle());
    // Half a second at 1/60 s is 30 ticks. The last of them both reaches the end position and
    // draws it, so no extra frame is owed afterwards.
    EXPECT_EQ(drawsIn(30), 30) << "every frame of the move";
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_TRUE(stage.isIdle());
    EXPECT_EQ(drawsIn(10), 0) << "the last position was drawn";
}

// Whatever changes the picture between frames gets exactly one new frame.
TEST_F(StageIdleTest, EachKindOfChangeDrawsOneFrame) {
    auto touches = eng::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        node->setPositionX(node->getPositionX() + 1);
        return false;
    };
    stage.getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
    auto keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](eng::KeyCode, eng::Event*) { node->setVisible(!node->isVisible()); };
    stage.getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a node property", [&] { node->setOpacity(100); }},
        {"a new child", [&] { scene->addChild(eng::Node::create()); }},
        {"a touch that moves a node",
         [&] {
             stage.getEventDispatcher()->dispatchTouchBegan(0, {5, 5});
         }},
        {"a key that hides a node",
         [&] { stage.getEventDispatcher()->dispatchKey(eng::KeyCode::BACK, true); }},
        {"work from another thread", [&] { stage.runOnMainThread([&] { node->setScale(2); }); }},
        {"a new frame size",
         [&] {
             stage.setFrameSize({640, 960});
         }},
        {"a scene change", [&] { stage.replaceScene(Scene::create()); }},
        {"a lost picture", [&] { stage.setNeedsRedraw(); }},
    };
    // The cases share one scene and run in order, each building on the state the last one left,
    // such as the node hidden by the key. The five ticks of a case also bring the stage back to
    // rest for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The change has to wake the stage before any tick runs, or a loop that sleeps while the
        // stage is idle would not come round to draw it.
        EXPECT_FALSE(stage.isIdle());
        EXPECT_EQ(drawsIn(5), 1);
    }
}

// Callbacks, timers, actions and events run as before but draw nothing when nothing on screen
// changed: a screen that waits on a timer or polls costs no frame.
TEST_F(StageIdleTest, WorkThatChangesNothingDrawsNothing) {
    int timers = 0;
    node->schedule([&](float) { ++timers; }, 0.1f, "poll");
    node->scheduleUpdate();
    auto keys = eng::EventListenerKeyboard::create();
    // The handler sets the opacity to the value it already has. A setter that marked the picture
    // as changed regardless would cost a frame for each key press.
    keys->onKeyPressed = [&](eng::KeyCode, eng::Event*) { node->setOpacity(node->getOpacity()); };
    stage.getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    node->runAction(eng::DelayTime::create(0.3f));
    for (int i = 0; i < 30; ++i) {
        stage.getEventDispatcher()->dispatchTouchBegan(0, {5, 5});
        stage.getEventDispatcher()->dispatchTouchEnded(0, {5, 5});
        stage.getEventDispatcher()->dispatchKey(eng::KeyCode::TAB, true);
        stage.runOnMainThread([] {});
        EXPECT_EQ(drawsIn(1), 0) << "frame " << i;
    }
    // Thirty ticks are 0.5 s, room for about five runs of the 0.1 s timer; asking for four leaves
    // a margin for rounding. The 0.3 s delay is over by then too.
    EXPECT_GE(timers, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A callback before each drawn frame sees the frame's changes, and what it changes is drawn in
// that frame; it costs nothing while the screen is still.
TEST_F(StageIdleTest, BeforeDrawRunsOnlyForDrawnFramesAndItsChangesShowInThem) {
    eng::Node* follower = eng::ColorLayer::create({0, 0, 200, 255}, 10, 10);
    scene->addChild(follower);
    int calls = 0;
    stage.setBeforeDraw(this, [&] {
        ++calls;
        follower->setPosition(node->getPosition());
    });
    tick(kFrame);
    // The first tick draws the newly added follower and may run the callback, so the count starts
    // again from a still screen.
    calls = 0;
    EXPECT_EQ(drawsIn(20), 0);
    EXPECT_EQ(calls, 0);
    node->setPosition(30, 40);
    EXPECT_EQ(drawsIn(5), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(follower->getPosition(), Vec2(30, 40));
    EXPECT_EQ(drawsIn(5), 0) << "the follower's move was drawn with the frame that caused it";
    // The callback captures local variables of this test and the stage outlives them, so it has to
    // be taken out under the same key before the test ends.
    stage.removeBeforeDraw(this);
    node->setPosition(0, 0);
    EXPECT_EQ(drawsIn(1), 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(StageIdleTest, TimersWakeTheStageWhenDueAndPerFrameUpdatesKeepItBusy) {
    int fired = 0;
    node->scheduleOnce(
        [&](float) {
            ++fired;
            node->setPositionX(5);
        },
        0.5f, "later");
    EXPECT_NEAR(stage.secondsUntilWork(), 0.5, 1e-6);
    EXPECT_EQ(drawsIn(29), 0) << "nothing due yet";
    // After 29 ticks about 0.5 - 0.483 = 0.017 s remain, a single frame, so the next tick is the
    // one that fires the timer.
    EXPECT_NEAR(stage.secondsUntilWork(), 0.5 - 29 * kFrame, 1e-4);
    EXPECT_EQ(drawsIn(1), 1) << "the frame the timer moves the node in";
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(stage.isIdle());

    node->scheduleUpdate();
    // A per-frame update is due in every frame, so the wait is 0 for as long as it is registered,
    // even if it changes nothing.
    EXPECT_EQ(stage.secondsUntilWork(), 0);
    node->unscheduleUpdate();
    node->pause();
    node->runAction(eng::MoveBy::create(1, Vec2(1, 1)));
    EXPECT_TRUE(stage.isIdle()) << "a paused node's action does not run";
}

TEST_F(StageIdleTest, AHiddenFrameIsNotDrawnButItsActionsRun) {
    stage.setFrameShown(false);
    node->runAction(eng::MoveBy::create(0.25f, Vec2(60, 0)));
    // Twenty ticks are about 0.33 s, enough for the 0.25 s move to finish. The actions keep to
    // their time while hidden, and only the drawing is left out.
    EXPECT_EQ(drawsIn(20), 0);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    stage.setNeedsRedraw();
    EXPECT_TRUE(stage.isIdle()) << "nobody would see the redraw";
    stage.setFrameShown(true);
    EXPECT_EQ(drawsIn(3), 1) << "shown again, drawn at once";
}

// The bars of a letterboxed frame stay empty: drawing is cut at the design area.
TEST_F(StageIdleTest, ALetterboxedFrameClipsToTheGameArea) {
    stage.setFrameSize({640, 480});  // 320x480 design: 160-pixel bars left and right
    // The scale is the smaller of 640 / 320 = 2 and 480 / 480 = 1, so the design keeps its size
    // and (640 - 320) / 2 = 160 pixels remain on each side.
    EXPECT_EQ(stage.getGameAreaInFrame(), eng::Rect(160, 0, 320, 480));
    // The clip record grows from frame to frame, so it is emptied to see just the clip of the next
    // one.
    device.clips.clear();
    tick(kFrame);
    ASSERT_EQ(device.clips.size(), 1u);
    EXPECT_EQ(device.clips[0], eng::Rect(160, 0, 320, 480));
    ASSERT_FALSE(device.calls.empty());
    EXPECT_EQ(device.calls[0].clipDepth, 1);
    // A point in a bar maps outside the design area; the centre of the frame to its centre.
    EXPECT_LT(stage.convertFrameToDesign({100, 240}).x, 0);
    // With scale 1 the design starts at pixel 160, so x 320 maps to 160, while x 100 above maps to
    // -60.
    EXPECT_EQ(stage.convertFrameToDesign({320, 240}), Vec2(160, 240));
}

}  // namespace idle
