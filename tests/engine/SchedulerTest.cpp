/*
 * Drives a scheduler by hand with fixed time steps and checks which callbacks run, in what order
 * and how often. Per-frame updates and keyed timers share one scheduler and are told apart by
 * target address and key, so the local integers serve as targets and often as counters too. The
 * later tests change the schedule between frames and from inside running callbacks, where the
 * frame a change takes effect in matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scheduler/Scheduler.h"

namespace {

using eng::Scheduler;

// Runs `frames` frames of `dt`.
void run(Scheduler& s, float dt, int frames) {
    for (int i = 0; i < frames; ++i) s.update(dt);
}

TEST(Scheduler, UpdatesRunByPriorityThenRegistrationBeforeTimers) {
    Scheduler s;
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0, t = 0;
    // The timer is registered first yet expected last, and b is registered after a yet expected
    // before it, so the order cannot come from registration alone.
    s.schedule([&](float) { log.push_back("timer"); }, &t, 0, false, "t");
    s.scheduleUpdate(&a, 5, false, [&](float) { log.push_back("a5"); });
    s.scheduleUpdate(&b, -1, false, [&](float) { log.push_back("b-1"); });
    s.scheduleUpdate(&c, 5, false, [&](float) { log.push_back("c5"); });
    s.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b-1", "a5", "c5", "timer"}));
}

TEST(Scheduler, IntervalsRepeatsAndDelaysFireAtTheirTimes) {
    struct Case {
        const char* name;
        float interval;
        // Runs after the first one: 2 gives three runs in all, and 0 gives a single run.
        unsigned repeat;
        // Seconds before the first run, which then needs no further interval: delay 1 with
        // interval 0.25 over 90 frames (1.5 s) runs at 1, 1.25 and 1.5 s.
        float delay;
        int frames;  // of 1/60 s
        int expectedRuns;
    } cases[] = {
        {"every frame", 0, Scheduler::REPEAT_FOREVER, 0, 10, 10},
        {"every 0.5 s for 1 s", 0.5f, Scheduler::REPEAT_FOREVER, 0, 60, 2},
        {"every 0.5 s, one frame short", 0.5f, Scheduler::REPEAT_FOREVER, 0, 29, 0},
        {"two repeats", 0.1f, 2, 0, 120, 3},
        {"delay then every 0.25 s", 0.25f, Scheduler::REPEAT_FOREVER, 1, 90, 3},
        {"once after 1 s, early", 0, 0, 1, 59, 0},
        {"once after 1 s", 0, 0, 1, 60, 1},
        {"once after 1 s, long after", 0, 0, 1, 600, 1},
    };
    for (const Case& c : cases) {
        Scheduler s;
        int target = 0, runs = 0;
        s.schedule([&](float) { ++runs; }, &target, c.interval, c.repeat, c.delay, false, "k");
        // The time is a sum of rounded 1/60 steps, yet a run due at 1 s has to come in frame 60,
        // neither a frame early nor a frame late.
        run(s, 1 / 60.0f, c.frames);
        EXPECT_EQ(runs, c.expectedRuns) << c.name;
    }
}

TEST(Scheduler, LongFramesCatchUpWithTheInterval) {
    Scheduler s;
    int target = 0;
    std::vector<float> passed;
    s.schedule([&](float dt) { passed.push_back(dt); }, &target, 0.25f, false, "k");
    s.update(1.1f);
    // Each catch-up call is passed the interval, not the 1.1 s of the frame.
    EXPECT_EQ(passed, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
    s.update(0.15f);  // 0.1 left over + 0.15 = one more
    EXPECT_EQ(passed.size(), 5u);
}

TEST(Scheduler, CancelPauseAndReplaceByKey) {
    Scheduler s;
    int target = 0, other = 0, runs = 0, otherRuns = 0;
    s.schedule([&](float) { ++runs; }, &target, 0, false, "k");
    s.schedule([&](float) { ++otherRuns; }, &other, 0, false, "k");
    s.update(0.1f);
    s.pauseTarget(&target);
    EXPECT_TRUE(s.isTargetPaused(&target));
    s.update(0.1f);
    s.resumeTarget(&target);
    s.update(0.1f);
    EXPECT_EQ(runs, 2);
    s.unschedule("k", &target);
    EXPECT_FALSE(s.isScheduled("k", &target));
    EXPECT_TRUE(s.isScheduled("k", &other));
    s.update(0.1f);
    EXPECT_EQ(runs, 2);
    // The other target shares the key but was neither paused nor cancelled, so it ran in all four
    // updates, while the first ran in updates one and three.
    EXPECT_EQ(otherRuns, 4);
    // The same key again replaces the timing instead of adding a second timer.
    s.schedule([&](float) { ++otherRuns; }, &other, 1, false, "k");
    s.update(0.1f);
    EXPECT_EQ(otherRuns, 4);
}

TEST(Scheduler, SchedulingFromInsideCallbacksIsSafe) {
    Scheduler s;
    int target = 0;
    std::vector<std::string> log;
    s.schedule(
        [&](float) {
            log.push_back("first");
            // The callback removes its own timer and then goes on using its captures, so the
            // scheduler has to keep the running callback alive until it returns.
            s.unschedule("first", &target);
            s.unschedule("second", &target);
            s.schedule([&](float) { log.push_back("added"); }, &target, 0, false, "added");
            s.scheduleUpdate(&log, 0, false, [&](float) { log.push_back("update"); });
        },
        &target, 0, false, "first");
    s.schedule([&](float) { log.push_back("second"); }, &target, 0, false, "second");
    s.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    s.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "update", "added"}));
    // A timer scheduled by an update waits for the next frame and counts its time from there.
    int once = 0;
    s.scheduleUpdate(&once, 0, false, [&](float) {
        if (!s.isScheduled("once", &once))
            s.scheduleOnce([&](float) { ++once; }, &once, 0.2f, false, "once");
    });
    s.update(0.1f);
    s.update(0.1f);
    // The first update only registers the timer; the second brings it to 0.1 s and the third to
    // 0.2 s, when it fires.
    EXPECT_EQ(once, 0);
    s.update(0.1f);
    EXPECT_EQ(once, 1);
    // Without this the per-frame update would find the key free and schedule the timer again
    // during the frames run below.
    s.unscheduleAllForTarget(&once);
    // A timer that cancels itself inside its call is not called again.
    int selfRuns = 0;
    s.schedule(
        [&](float) {
            ++selfRuns;
            s.unscheduleAllForTarget(&selfRuns);
        },
        &selfRuns, 0, false, "self");
    run(s, 0.1f, 3);
    EXPECT_EQ(selfRuns, 1);
}

}  // namespace
