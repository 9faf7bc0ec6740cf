#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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
    LoggingScene* scene(const std::string& name) { return LoggingScene::create(name, &log); }
};

TEST_F(StageTest, ShowAllScalesByTheSmallerRatioAndCentres) {
    stage.setFrameSize({720, 1280});
    stage.setDesignResolutionSize(320, 480);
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
    EXPECT_EQ(stage.getDesignToFrameTransform().apply({0, 480}), Vec2(340, 0));
}

TEST_F(StageTest, ReplacePushAndPopCallTheLifeCycleAfterTheFrame) {
    LoggingScene* a = scene("a");
    stage.runWithScene(a);
    EXPECT_EQ(stage.getRunningScene(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "appeared a"}));

    log.clear();
    LoggingScene* b = scene("b");
    stage.pushScene(b);
    EXPECT_EQ(stage.getRunningScene(), a) << "queued until the frame's callbacks have run";
    tick(0);
    EXPECT_EQ(stage.getRunningScene(), b);
    EXPECT_EQ(stage.getSceneCount(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving a", "exit a", "enter b", "appeared b"}));

    log.clear();
    stage.popScene();
    tick(0);
    EXPECT_EQ(stage.getRunningScene(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving b", "exit b", "cleanup b", "enter a", "appeared a"}));

    log.clear();
    stage.replaceScene(scene("c"));
    tick(0);
    EXPECT_EQ(stage.getSceneCount(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving a", "exit a", "cleanup a", "enter c", "appeared c"}));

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
    a->scheduleOnce([&](float) { ++laterCallbacks; EXPECT_EQ(stage.getRunningScene(), a); }, 0, "after");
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
    EXPECT_EQ(log, (std::vector<std::string>{"leaving a", "enter b"}));
    EXPECT_EQ(fade->getOverlayOpacity(), 0);

    tick(0.25f);
    EXPECT_EQ(fade->getOverlayOpacity(), 128);
    tick(0.25f);
    EXPECT_EQ(fade->getOverlayOpacity(), 255);
    tick(0.25f);
    EXPECT_EQ(fade->getOverlayOpacity(), 128);
    EXPECT_EQ(log.size(), 2u);
    tick(0.25f);
    EXPECT_EQ(stage.getRunningScene(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving a", "enter b", "exit a", "cleanup a", "appeared b"}));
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
    tick(0.5f);
    EXPECT_EQ(device.calls[0].vertices[0].color, (eng::Color4B{0, 0, 255, 255}));
}

TEST_F(StageTest, PushThroughAFadeKeepsTheCoveredSceneAlive) {
    stage.runWithScene(scene("a"));
    log.clear();
    stage.pushScene(eng::TransitionFade::create(0.5f, scene("b")));
    tick(0);
    tick(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving a", "enter b", "exit a", "appeared b"}));
    EXPECT_EQ(stage.getSceneCount(), 2u);
    log.clear();
    stage.popScene();
    tick(0);
    EXPECT_EQ(log, (std::vector<std::string>{"leaving b", "exit b", "cleanup b", "enter a", "appeared a"}));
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
    EXPECT_EQ(log, (std::vector<std::string>{"leaving b", "enter a", "exit b", "cleanup b", "appeared a"}));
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
    tick(0);
    EXPECT_EQ(stage.getRunningScene(), c);
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "cleanup a", "appeared b", "leaving b", "exit b",
                                             "cleanup b", "enter c", "appeared c"}));
}

TEST_F(StageTest, TickRunsQueuedWorkThenCallbacksThenDrawsAndDrains) {
    stage.runWithScene(scene("a"));
    std::vector<std::string> order;
    int owner = 0;
    stage.getScheduler()->schedule([&](float) { order.push_back("callback"); }, &owner, 0, false, "k");
    std::thread worker([&] { stage.runOnMainThread([&] { order.push_back("queued"); }); });
    worker.join();
    int framesBefore = device.frames;
    eng::Object* loose = eng::Node::create();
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
    for (int frame = 0; frame < 10000 && ran < 800; ++frame) tick(0);
    for (auto& poster : posters) poster.join();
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
    EXPECT_TRUE(stage.saveScreenshot("shot.png"));
    EXPECT_EQ(written, "shot.png 320x480");
}

}  // namespace
