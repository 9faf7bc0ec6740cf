#include "host/desktop/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>

namespace vexilla {
namespace {

// Records what a script does, one word per event.
class RecordingTarget : public ScriptTarget {
public:
    void advance(float dt) override {
        time += dt;
        ++frames;
    }
    void touchBegan(eng::Vec2 p) override { record("began", p); }
    void touchMoved(eng::Vec2 p) override { record("moved", p); }
    void touchEnded(eng::Vec2 p) override { record("ended", p); }
    void backKey() override { log << "back;"; }
    bool screenshot(const std::string& name, std::string& reason) override {
        log << "shot " << name << ";";
        reason = "disk full";
        return name != "fails";
    }
    [[nodiscard]] bool hasEnded() const override { return frames >= endAfterFrames; }

    void record(const char* what, eng::Vec2 p) { log << what << " " << p.x << "," << p.y << ";"; }
    std::ostringstream log;
    float time = 0;
    int frames = 0;
    int endAfterFrames = 1 << 30;
};

TEST(ScriptRunnerTest, PlaysEveryCommandInOrder) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.load("# a comment\n"
                            "wait 0.5   # half a second\n"
                            "\n"
                            "tap 10 20\n"
                            "drag 0 0 30 60 0.05\n"
                            "key back\n"
                            "shot first-screen\n"
                            "quit\n"
                            "tap 1 1\n"))
        << runner.error();
    RecordingTarget target;
    ASSERT_TRUE(runner.run(target)) << runner.error();
    EXPECT_EQ(target.log.str(),
              "began 10,20;ended 10,20;"
              "began 0,0;moved 10,20;moved 20,40;moved 30,60;ended 30,60;"
              "back;shot first-screen;");
    EXPECT_EQ(target.frames, 30 + 1 + 3);
    EXPECT_TRUE(runner.reachedQuit());
}

TEST(ScriptRunnerTest, ReportsTheLineOfTheFirstErrorAndPlaysNothing) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "line 2: unknown command \"jump\""},
        {"wait 1\n\ntap 10 abc\n", "line 3: bad number \"abc\""},
        {"wait 1x\n", "line 1: bad number \"1x\""},
        {"wait -1\n", "line 1: bad number \"-1\""},
        {"wait nan\n", "line 1: bad number \"nan\""},
        {"tap 1\n", "line 1: expected \"tap X Y\""},
        {"drag 1 2 3 4\n", "line 1: expected \"drag X1 Y1 X2 Y2 SECONDS\""},
        {"key home\n", "line 1: unknown key \"home\""},
        {"# fine\nshot ../escape\n", "line 2: bad screenshot name \"../escape\""},
        // Frames are counted in an int: a longer wait would overflow and return at once.
        {"wait 1\nwait 1e30\n", "line 2: \"1e30\" seconds is too long (at most 35791394)"},
        {"wait 35791395\n", "line 1: \"35791395\" seconds is too long"},
        {"drag 1 2 3 4 1e12\n", "line 1: \"1e12\" seconds is too long"},
        {"wait 1e50\n", "line 1: bad number \"1e50\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        EXPECT_FALSE(runner.load(c.script));
        EXPECT_EQ(runner.error().rfind(c.error, 0), 0u) << runner.error();
        EXPECT_EQ(runner.commandCount(), 0u);
    }
}

TEST(ScriptRunnerTest, AFailedScreenshotStopsTheRunWithItsLine) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.load("shot ok\nshot fails\nshot never\n"));
    RecordingTarget target;
    EXPECT_FALSE(runner.run(target));
    EXPECT_EQ(runner.error(), "line 2: cannot write the screenshot fails: disk full");
    EXPECT_EQ(target.log.str(), "shot ok;shot fails;");
}

TEST(ScriptRunnerTest, StopsWhenTheProgramEnds) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.load("wait 10\nshot late\n"));
    RecordingTarget target;
    target.endAfterFrames = 5;
    EXPECT_TRUE(runner.run(target));
    EXPECT_EQ(target.frames, 5);
    EXPECT_EQ(target.log.str(), "");
}

TEST(ScriptRunnerTest, AMissingScriptFileIsAnError) {
    ScriptRunner runner;
    EXPECT_FALSE(runner.loadFile("/nowhere/script.txt"));
    EXPECT_NE(runner.error().find("/nowhere/script.txt"), std::string::npos);
}

TEST(ScriptRunnerTest, AFolderIsNotAScript) {
    ScriptRunner runner;
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(runner.loadFile(folder));
    EXPECT_EQ(runner.error(), "cannot read the script " + folder + " (it is a folder)");
    EXPECT_EQ(runner.commandCount(), 0u);
}

TEST(ScriptRunnerTest, TheLongestWaitIsAccepted) {
    ScriptRunner runner;
    EXPECT_TRUE(runner.load("wait 35791394\n"));
}

}  // namespace
}  // namespace vexilla
