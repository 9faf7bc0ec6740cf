/*
 * Runs a timer that counts down or up in tenths of a second and checks its text, its end and its
 * delegate call. setTimer sets the time and the direction and arms the delegate, startTimer
 * schedules the ticks, and addTime changes the time at once. Some tests call onTimer by hand for
 * exact steps, others let the stage's clock advance.
 */
#include <gtest/gtest.h>

#include "support/UiStage.h"
#include "ui/Settings.h"
#include "ui/TimerNode.h"

namespace {

class CountingDelegate : public TimerDelegate {
  public:
    void onTimerEvent() override { ++calls; }
    int calls = 0;
};

class TimerNodeTest : public UiStage {
  protected:
    TimerNode* makeTimer() {
        TimerNode* timer = TimerNode::create(LabelConfig("DejaVu Sans", 20, eng::Color3B::BLACK));
        // The scene keeps the timer alive, so tests can use the plain pointer. A failed creation
        // is passed on as null for the test to check.
        if (timer) scene_->addChild(timer);
        return timer;
    }
    static std::string text(TimerNode* timer) { return timer->getLabel()->getString(); }

    CountingDelegate delegate_;
};

TEST_F(TimerNodeTest, CountdownShowsTenthsAndTellsTheDelegateOnce) {
    TimerNode* timer = makeTimer();
    ASSERT_NE(timer, nullptr);
    timer->setTimer(1.0f, true, &delegate_);
    EXPECT_EQ(text(timer), "1.0");
    timer->startTimer(0.1f);
    std::vector<std::string> shown;
    std::vector<int> calls;
    for (int i = 0; i < 10; ++i) {
        // The clock of the stage does not advance in this test, so these ten calls are the only
        // ticks.
        timer->onTimer(0.1f);
        shown.push_back(text(timer));
        calls.push_back(delegate_.calls);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3",
                                               "0.2", "0.1", "0.0"}));
    // In single precision ten steps of 0.1 from 1.0 end just below zero: the tenth tick ends it.
    EXPECT_EQ(calls, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(timer->getTime(), 0);
    EXPECT_FALSE(timer->isRunningTimer());
}

TEST_F(TimerNodeTest, ScheduledCountdownStopsAtZero) {
    TimerNode* timer = makeTimer();
    timer->setTimer(0.5f, true, &delegate_);
    timer->startTimer(0.1f);
    EXPECT_TRUE(timer->isRunningTimer());
    advance(1.0f);
    EXPECT_EQ(text(timer), "0.0");
    EXPECT_EQ(delegate_.calls, 1);
    EXPECT_FALSE(timer->isRunningTimer());
}

TEST_F(TimerNodeTest, PenaltyEndsTheCountdownAtOnce) {
    TimerNode* timer = makeTimer();
    timer->setTimer(5.0f, true, &delegate_);
    timer->startTimer(0.1f);
    // On a countdown addTime takes time away: 5 - 5 = 0 ends it within this call, without waiting
    // for a tick.
    timer->addTime(5);
    EXPECT_EQ(text(timer), "0.0");
    EXPECT_EQ(delegate_.calls, 1);
    EXPECT_FALSE(timer->isRunningTimer());
    advance(0.5f);
    timer->addTime(2);  // a late penalty does not end the round a second time
    EXPECT_EQ(delegate_.calls, 1);

    timer->setTimer(1.0f, true, &delegate_);  // a new round may run out again
    timer->addTime(1);
    EXPECT_EQ(delegate_.calls, 2);
}

TEST_F(TimerNodeTest, CountUpStopsAtItsLimit) {
    TimerNode* timer = makeTimer();
    // One tick leads to 999.95, above the largest time shown, 999.9. Reaching that limit is not an
    // end, so the delegate hears nothing.
    timer->setTimer(999.85f, false, &delegate_);
    timer->onTimer(0.1f);
    EXPECT_EQ(text(timer), "999.9");
    timer->onTimer(5);
    EXPECT_EQ(text(timer), "999.9");
    EXPECT_EQ(delegate_.calls, 0);

    timer->setTimer(0, false, nullptr);
    timer->addTime(12.25f);
    // Counting up, the time is added. 12.25 is exact in binary and lies halfway between two
    // tenths; it shows as 12.2.
    EXPECT_EQ(text(timer), "12.2");
}

TEST_F(TimerNodeTest, CountdownWithoutDelegateStopsSilently) {
    TimerNode* timer = makeTimer();
    timer->setTimer(0.2f, true, nullptr);
    timer->startTimer(0.1f);
    advance(0.5f);
    EXPECT_EQ(timer->getTime(), 0);
    EXPECT_FALSE(timer->isRunningTimer());
}

TEST_F(TimerNodeTest, TextGrowsToTheLeftOfThePosition) {
    TimerNode* timer = makeTimer();
    timer->setTimer(5, true, nullptr);
    EXPECT_EQ(timer->getAnchorPoint(), eng::Vec2(1, 0));
    EXPECT_EQ(timer->getLabel()->getAnchorPoint(), eng::Vec2(0, 0));
    const float narrow = timer->getContentSize().width;
    EXPECT_EQ(timer->getContentSize(), timer->getLabel()->getContentSize());
    timer->setTimer(100, true, nullptr);
    EXPECT_GT(timer->getContentSize().width, narrow);
    timer->setPosition(400, 10);
    // The anchor is the lower right corner, so a longer text moves the left edge and the right one
    // stays at 400.
    EXPECT_FLOAT_EQ(timer->getBoundingBox().maxX(), 400);
}

TEST_F(TimerNodeTest, DefaultTimerUsesTheThirdConfigurationInFutura) {
    Settings* settings = Settings::settings();
    // The settings are shared by the whole process, so the list is put back at the end for later
    // tests.
    const std::vector<LabelConfig> saved = settings->labelConfigs;
    settings->labelConfigs = {LabelConfig("A", 10, eng::Color3B::RED),
                              LabelConfig("B", 12, eng::Color3B::RED),
                              LabelConfig("C", 33, eng::Color3B::GREEN)};
    // Not added to a scene, so the handle has to keep it alive.
    eng::Ptr<TimerNode> timer = TimerNode::create();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->getLabel()->getSystemFontName(), "Futura");
    EXPECT_FLOAT_EQ(timer->getLabel()->getSystemFontSize(), 33);
    EXPECT_EQ(timer->getLabel()->getColor(), eng::Color3B::GREEN);

    settings->labelConfigs.resize(2);
    timer = TimerNode::create();
    // With two entries there is no third one, and the size comes from the default configuration.
    EXPECT_FLOAT_EQ(timer->getLabel()->getSystemFontSize(), settings->defaultLabelConfig.fontSize);
    settings->labelConfigs = saved;
}

}  // namespace
