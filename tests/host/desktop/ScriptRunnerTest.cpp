/*
 * Plays small scripts through ScriptRunner against a fake program and checks what reaches it. A
 * script passes two stages: load parses the text and refuses bad syntax with a line number, then
 * run carries out the commands on a target and stops at the first that fails. RecordingTarget is
 * that target: it logs touches, keys and screenshots as text, counts frames, and answers queries
 * from fields the test sets before the run. One runner may load again after a run, and several
 * tests rely on that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/Files.h"
#include "host/desktop/ScriptRunner.h"

namespace vexilla {
namespace {

// Records what a script does, one word per event.
class RecordingTarget : public ScriptTarget {
  public:
    // The frame count is what the timing checks read, and hasEnded compares it with the limit.
    void advance(float dt) override {
        time += dt;
        ++frames;
    }
    void touchBegan(eng::Vec2 p) override { record("began", p); }
    void touchMoved(eng::Vec2 p) override { record("moved", p); }
    void touchEnded(eng::Vec2 p) override { record("ended", p); }
    void backKey() override { log << "back;"; }
    void typeText(const std::string& text) override { log << "text " << text << ";"; }
    // Back is passed to backKey, so it is logged as "back;" however it arrives; other keys are
    // logged by their enum number.
    void key(eng::KeyCode code) override {
        if (code == eng::KeyCode::BACK) {
            backKey();
            return;
        }
        log << "key " << static_cast<int>(code) << ";";
    }
    // The reason is filled in even on success, so a runner that took a non-empty reason for
    // failure would break the tests; the return value decides. The name "fails" is the one
    // refused.
    bool screenshot(const std::string& name, std::string& reason) override {
        log << "shot " << name << ";";
        reason = "disk full";
        return name != "fails";
    }
    [[nodiscard]] bool hasEnded() const override { return frames >= endAfterFrames; }
    [[nodiscard]] std::vector<ScriptNode> visibleNodes() const override { return nodes; }
    [[nodiscard]] std::string screenName() const override { return screen; }
    // Knows a single translation, enough to show that "@Settings" in a script is looked up before
    // it is compared with the texts on screen.
    [[nodiscard]] std::string localize(const std::string& key) const override {
        return key == "Settings" ? "Einstellungen" : key;
    }
    bool save(std::string&) override {
        log << "save;";
        return true;
    }
    // One value exists, "ja" under language in settings.plist; anything else takes the failure
    // path with a reason that the runner must pass on.
    bool savedValue(const std::string& file, const std::string& path, std::string& value,
                    std::string& reason) const override {
        if (file != "settings.plist" || path != "language") {
            reason = "no such key";
            return false;
        }
        value = "ja";
        return true;
    }
    void print(const std::string& line) override { printed << line << "\n"; }
    // The right and wrong answers sit at different x positions, so the touch log tells which one
    // was tapped.
    bool findAnswer(bool right, eng::Vec2& point, std::string& country,
                    std::string& reason) const override {
        if (!quizShown) {
            reason = "no quiz screen is showing";
            return false;
        }
        point = right ? eng::Vec2{100, 200} : eng::Vec2{300, 200};
        country = right ? "Cyprus" : "Malta";
        return true;
    }

    // Coordinates go through default stream formatting, so whole numbers appear without decimals,
    // as in "began 10,20;". The expected logs depend on it.
    void record(const char* what, eng::Vec2 p) { log << what << " " << p.x << "," << p.y << ";"; }
    std::ostringstream log;
    std::ostringstream printed;
    std::vector<ScriptNode> nodes;
    std::string screen = "MainMenu";
    float time = 0;
    int frames = 0;
    // High enough that no script run here reaches it; a test lowers it to end the program early.
    int endAfterFrames = 1 << 30;
    bool quizShown = true;
};

TEST(ScriptRunnerTest, AnswersTheQuizQuestion) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.load("answer print\nanswer wrong\nanswer right\n")) << runner.error();
    RecordingTarget target;
    ASSERT_TRUE(runner.run(target)) << runner.error();
    // "answer print" writes the country and touches nothing, so the log below holds just the two
    // taps, wrong before right.
    EXPECT_EQ(target.printed.str(), "answer: Cyprus\n");
    EXPECT_EQ(target.log.str(), "began 300,200;ended 300,200;began 100,200;ended 100,200;");

    target.quizShown = false;
    ASSERT_TRUE(runner.load("wait 0.1\nanswer right\n"));
    EXPECT_FALSE(runner.run(target));
    EXPECT_NE(runner.error().find("line 2: no answer to right: no quiz screen is showing"),
              std::string::npos)
        << runner.error();
    EXPECT_FALSE(runner.load("answer maybe\n"));
    EXPECT_NE(runner.error().find("unknown answer \"maybe\""), std::string::npos) << runner.error();
}

TEST(ScriptRunnerTest, PlaysEveryCommandInOrder) {
    ScriptRunner runner;
    ASSERT_TRUE(
        runner.load("# a comment\n"
                    "wait 0.5   # half a second\n"
                    "\n"
                    "tap 10 20\n"
                    "drag 0 0 30 60 0.05\n"
                    "key back\n"
                    "key shift-tab\n"
                    "key 7\n"
                    "type Né ニ\n"
                    "shot first-screen\n"
                    "quit\n"
                    "tap 1 1\n"))
        << runner.error();
    RecordingTarget target;
    ASSERT_TRUE(runner.run(target)) << runner.error();
    // The drag of 0.05 seconds takes three steps, each a third of the way: 10,20 then 20,40 then
    // 30,60. Typed text arrives one letter at a time, with é and ニ whole although they are several
    // bytes long, and the space counts as a letter. The tap after quit must leave no trace.
    EXPECT_EQ(target.log.str(),
              "began 10,20;ended 10,20;"
              "began 0,0;moved 10,20;moved 20,40;moved 30,60;ended 30,60;"
              "back;key 16;key 27;text N;text é;text  ;text ニ;shot first-screen;");
    // Half a second is 30 frames at 60 a second, the tap takes 1, the drag 3 and the four typed
    // letters 4, which makes 38. Keys and the screenshot take none.
    EXPECT_EQ(target.frames, 30 + 1 + 3 + 4);  // a frame a typed letter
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
        {"tap-text   # only a comment\n", "line 1: expected \"tap-text TEXT\""},
        {"tap-name\n", "line 1: expected \"tap-name NAME\""},
        {"expect-saved ../data2.dat version 2\n", "line 1: bad file name \"../data2.dat\""},
        {"expect-saved data2.dat version\n",
         "line 1: expected \"expect-saved FILE KEY/PATH VALUE\""},
        {"expect-text-size big Settings\n", "line 1: bad size \"big\""},
        {"expect-text-size 0 Settings\n", "line 1: bad size \"0\""},
        {"expect-text-size 12\n", "line 1: expected \"expect-text-size SIZE TEXT\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        EXPECT_FALSE(runner.load(c.script));
        // Finding the text at position 0 means the message starts with it, so a case may give just
        // the beginning.
        EXPECT_EQ(runner.error().rfind(c.error, 0), 0u) << runner.error();
        // Valid commands before the bad line are dropped too; a script is loaded whole or not at
        // all.
        EXPECT_EQ(runner.commandCount(), 0u);
    }
}

TEST(ScriptRunnerTest, AFailedScreenshotStopsTheRunWithItsLine) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.load("shot ok\nshot fails\nshot never\n"));
    RecordingTarget target;
    EXPECT_FALSE(runner.run(target));
    // The runner adds the line and the name, and the target supplies "disk full". The log shows
    // the failing shot was attempted and the third was not.
    EXPECT_EQ(runner.error(), "line 2: cannot write the screenshot fails: disk full");
    EXPECT_EQ(target.log.str(), "shot ok;shot fails;");
}

TEST(ScriptRunnerTest, StopsWhenTheProgramEnds) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.load("wait 10\nshot late\n"));
    RecordingTarget target;
    // The wait would take 600 frames. The runner has to ask hasEnded during the wait, not just
    // between commands, to stop at 5. An ended program counts as success, yet the remaining shot
    // is skipped.
    target.endAfterFrames = 5;
    EXPECT_TRUE(runner.run(target));
    EXPECT_EQ(target.frames, 5);
    EXPECT_EQ(target.log.str(), "");
}

// A screen with a settings button captioned by a label, a disabled button, a bare label and a
// dialog button drawn over the first one.
RecordingTarget targetWithButtons() {
    RecordingTarget target;
    // The rectangle is x, y, width, height. The flag after it says whether the node is enabled,
    // and the number after that is the list position of the button the node belongs to, or -1 for
    // none: the label "Rate" carries 4 because "yes" is entry 4. Inserting a node means
    // renumbering these. The last value, where given, is the text size.
    target.nodes = {
        {"button", "settings", "", {100, 200, 40, 20}, true, 0},
        {"label", "title2-settings", "Einstellungen", {100, 180, 40, 10}, true, 0, 12.8f},
        {"button", "rate", "", {10, 10, 20, 20}, false, 2},
        {"label", "info-0", "Progress: 0\nBest: 4", {0, 300, 50, 30}, true, -1, 13},
        {"button", "yes", "", {0, 0, 10, 10}, true, 4},
        {"label", "", "Rate", {0, 0, 10, 10}, true, 4},
    };
    return target;
}

TEST(ScriptRunnerTest, TapsButtonsByTheirTextOrName) {
    ScriptRunner runner;
    ASSERT_TRUE(
        runner.load("tap-text Einstellungen\n"
                    "tap-text @Settings   # the key in the current language\n"
                    "tap-name settings\n"
                    "tap-name title2-settings\n"
                    "tap-text Rate\n"))  // the topmost "Rate" is the dialog's
        << runner.error();
    RecordingTarget target = targetWithButtons();
    ASSERT_TRUE(runner.run(target)) << runner.error();
    // The middle of the settings button: 100 + 40/2 and 200 + 20/2. Its caption is centred at
    // 120,185, so the same result from the label's text and name shows that the tap goes to the
    // button that owns the label.
    const std::string tapSettings = "began 120,210;ended 120,210;";
    EXPECT_EQ(target.log.str(),
              tapSettings + tapSettings + tapSettings + tapSettings + "began 5,5;ended 5,5;");
}

TEST(ScriptRunnerTest, ChecksFailWithTheirLine) {
    struct Case {
        const char* script;
        const char* error;  // empty: the script passes
    };
    // Texts are compared by whole lines: "Best: 4" matches one line of the two-line label, while
    // "Best" alone matches none. Sizes have some tolerance, as 12.6 passes for a label of 12.8 but
    // 15 does not for 13. All these scripts load; their errors appear when they run.
    const Case cases[] = {
        {"expect-text Best: 4\nexpect-text Progress: 0\nexpect-no-text Best\n", ""},
        {"wait 0\nexpect-text Asia\n",
         "line 2: expected the text \"Asia\" (screen MainMenu; texts shown: "},
        {"expect-no-text Rate\n", "line 1: did not expect the text \"Rate\""},
        {"tap-text Asia\n", "line 1: the text \"Asia\" is not shown"},
        {"tap-text Best: 4\n", "line 1: the text \"Best: 4\" is on no button"},
        {"tap-name rate\n", "line 1: the button \"rate\" is disabled"},
        {"tap-name mode1\n", "line 1: nothing named \"mode1\" is shown"},
        {"expect-name yes\nexpect-no-name no\nexpect-screen MainMenu\n", ""},
        {"expect-no-name yes\n", "line 1: did not expect a node named \"yes\""},
        {"expect-screen MainMenu > ResetProgressDialog\n",
         "line 1: expected the screen \"MainMenu > ResetProgressDialog\", not \"MainMenu\""},
        {"save\nexpect-saved settings.plist language ja\n", ""},
        {"expect-saved settings.plist language en\n",
         "line 1: settings.plist holds \"ja\" under language, expected \"en\""},
        {"expect-saved settings.plist sound 1\n",
         "line 1: settings.plist holds nothing under sound: no such key"},
        {"expect-text-size 13 Best: 4\nexpect-text-size 12.6 @Settings\n", ""},
        {"expect-text-size 15 Best: 4\n",
         "line 1: the text \"Best: 4\" is drawn 13.000000 points large, not 15"},
        {"expect-text-size 13 Asia\n", "line 1: expected the text \"Asia\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        ASSERT_TRUE(runner.load(c.script)) << runner.error();
        RecordingTarget target = targetWithButtons();
        // An empty error means the run must succeed. The prefix check below matches any message in
        // that case, so this line is the one that decides it.
        EXPECT_EQ(runner.run(target), *c.error == '\0');
        EXPECT_EQ(runner.error().rfind(c.error, 0), 0u) << runner.error();
        EXPECT_EQ(target.log.str().find("began"), std::string::npos);  // a failed tap taps nothing
    }
}

TEST(ScriptRunnerTest, PrintsTheScreenAndItsNodes) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.load("screen\nnodes\n"));
    RecordingTarget target = targetWithButtons();
    // Keeps the first four nodes and drops the dialog's two, which the expected listing leaves
    // out.
    target.nodes.resize(4);
    ASSERT_TRUE(runner.run(target));
    // A line break inside a text is printed as a backslash and n, so each node stays on one line.
    // "disabled" is added for the button that is off, and an enabled node gets no mark.
    EXPECT_EQ(target.printed.str(),
              "line 1: screen MainMenu\n"
              "line 2: nodes of MainMenu\n"
              "  button settings \"\" 100 200 40 20\n"
              "  label title2-settings \"Einstellungen\" 100 180 40 10\n"
              "  button rate \"\" 10 10 20 20 disabled\n"
              "  label info-0 \"Progress: 0\\nBest: 4\" 0 300 50 30\n");
}

// Three rows of a table under its header, and a list named "table" around them.
RecordingTarget targetWithRows() {
    RecordingTarget target;
    // Heights grow upwards: the header at y 180 is shown above Algeria at 140. The labels have -1,
    // so they belong to no button and can be tapped only as labels. "Einstellungen" stands in as a
    // row so that the order check can use a translated key.
    target.nodes = {
        {"node", "table", "", {0, 0, 100, 200}, true, -1},
        {"label", "", "Country", {0, 180, 50, 20}, true, -1},
        {"label", "", "Algeria", {0, 140, 50, 20}, true, -1},
        {"label", "", "Angola", {0, 100, 50, 20}, true, -1},
        {"label", "", "Einstellungen", {0, 60, 50, 20}, true, -1},
    };
    return target;
}

TEST(ScriptRunnerTest, TapsLabelsSwipesNodesAndChecksTheOrderShown) {
    ScriptRunner runner;
    ASSERT_TRUE(
        runner.load("expect-order Country | Algeria|Angola | @Settings\n"
                    "tap-label Angola\n"
                    "swipe table up\n"
                    "swipe table down\n"))
        << runner.error();
    RecordingTarget target = targetWithRows();
    ASSERT_TRUE(runner.run(target)) << runner.error();
    const std::string log = target.log.str();
    // Angola's middle is 0 + 50/2 and 100 + 20/2. The upward swipe starts at a quarter of the
    // table's height, 50 of 200, and ends at three quarters, 150; the downward one runs back. The
    // check stops at "moved 50," because the steps between, 100 divided by 15, are not whole
    // numbers.
    EXPECT_EQ(log.rfind("began 25,110;ended 25,110;began 50,50;moved 50,", 0), 0u) << log;
    EXPECT_NE(log.find("moved 50,150;ended 50,150;began 50,150;"), std::string::npos) << log;
    // The last 24 characters are exactly the final move and the release, 12 each.
    EXPECT_EQ(log.substr(log.size() - 24), "moved 50,50;ended 50,50;") << log;
    // One frame for the tap and 15 for each swipe, 31 in all; checking the order takes none.
    EXPECT_EQ(target.frames, 1 + 2 * 15);

    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"expect-order Algeria | Country\n", "line 1: \"Country\" is not below \"Algeria\""},
        {"expect-order Angola | Algeria\n", "line 1: \"Algeria\" is not below \"Angola\""},
        {"expect-order Algeria | Benin\n", "line 1: expected the text \"Benin\""},
        {"tap-label Benin\n", "line 1: the text \"Benin\" is not shown"},
        {"swipe list up\n", "line 1: nothing named \"list\" is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(runner.load(c.script)) << runner.error();
        RecordingTarget failing = targetWithRows();
        EXPECT_FALSE(runner.run(failing));
        EXPECT_EQ(runner.error().rfind(c.error, 0), 0u) << runner.error();
        // A check or a search that fails must do so before any touch is sent.
        EXPECT_EQ(failing.log.str(), "");
    }
    // Refused while loading: an order needs at least two texts and none of them empty, and a swipe
    // needs a direction, which "left" is not.
    for (const char* bad : {"expect-order Algeria\n", "expect-order Algeria | | Angola\n",
                            "swipe table left\n", "swipe table\n"})
        EXPECT_FALSE(runner.load(bad)) << bad;
}

TEST(ScriptRunnerTest, AMissingScriptFileIsAnError) {
    ScriptRunner runner;
    EXPECT_FALSE(runner.loadFile("/nowhere/script.txt"));
    EXPECT_NE(runner.error().find("/nowhere/script.txt"), std::string::npos);
}

TEST(ScriptRunnerTest, AFolderIsNotAScript) {
    ScriptRunner runner;
    // A folder certain to exist, since temp_directory_path reports an error when its path is not a
    // directory.
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(runner.loadFile(folder));
    EXPECT_EQ(runner.error(), "cannot read the script " + folder + " (it is a folder)");
    EXPECT_EQ(runner.commandCount(), 0u);
}

// Text an editor or a mistake can put in a script: a byte-order mark is accepted, a NUL byte or
// an endless input is refused with a message of reasonable length.
TEST(ScriptRunnerTest, ByteOrderMarksNulBytesAndHugeInputs) {
    ScriptRunner runner;
    // If the three bytes of the mark were kept, they would become part of the first word and
    // "wait" would be unknown.
    ASSERT_TRUE(runner.load("\xEF\xBB\xBFwait 1\nquit\n")) << runner.error();
    EXPECT_EQ(runner.commandCount(), 2u);

    const std::string withNul = std::string("wait 1\nwait 1\ntap 1 2") + '\0' + "\nquit\n";
    EXPECT_FALSE(runner.load(withNul));
    EXPECT_EQ(runner.error(), "line 3: holds a NUL byte (a script is text)");
    EXPECT_EQ(runner.commandCount(), 0u);

    // An enormous word is quoted by its first 200 bytes, never cut inside a letter.
    const std::string word = "x" + std::string(5000, 'y');
    EXPECT_FALSE(runner.load(word + "\n"));
    // The dots stand outside the closing quote, which tells a shortened word from one that ends in
    // dots.
    EXPECT_EQ(runner.error(), "line 1: unknown command \"" + word.substr(0, 200) + "\"...");
    std::string accented = "x";
    for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";  // é: two bytes each
    EXPECT_FALSE(runner.load("key " + accented + "\n"));
    // The x and 99 letters of two bytes make 199 bytes. The 200th would be the first half of the
    // next letter, so the quote ends one byte early: the x, then 198 bytes of é.
    EXPECT_NE(runner.error().find("\"x" + accented.substr(1, 198) + "\"..."), std::string::npos)
        << runner.error().substr(0, 300);

    // A device that never ends and a file over the bound are refused, not read whole.
    EXPECT_FALSE(runner.loadFile("/dev/zero"));
    EXPECT_NE(runner.error().find("larger than"), std::string::npos) << runner.error();
    const std::string large =
        (std::filesystem::temp_directory_path() / "vexilla-script-too-large.script").string();
    {
        // The inner block closes the stream, and so writes out what it still buffers, before the
        // file is loaded.
        std::ofstream out(large, std::ios::binary);
        const std::string line = "wait 0.01\n";
        // Runs while the total is at or below the bound, so the file ends up larger by at most one
        // 10-byte line. Its lines are valid commands, which leaves size as the one reason to
        // refuse it.
        for (std::size_t written = 0; written <= eng::Files::kMaxFileAtBytes;
             written += line.size())
            out << line;
    }
    EXPECT_FALSE(runner.loadFile(large));
    EXPECT_EQ(runner.error().rfind("cannot read the script " + large + " (it is larger than", 0),
              0u)
        << runner.error();
    EXPECT_EQ(runner.commandCount(), 0u);
    // The checks since the file was written are EXPECTs, which do not leave the test, so the large
    // file is removed even when one fails.
    std::filesystem::remove(large);
}

TEST(ScriptRunnerTest, TheLongestWaitIsAccepted) {
    ScriptRunner runner;
    // The other side of the limit tested above: 35791394 seconds at 60 frames is 2147483640, just
    // under the largest 32-bit int, 2147483647, and one second more would pass it. The script is
    // loaded but not run, as playing it would take that many frames.
    EXPECT_TRUE(runner.load("wait 35791394\n"));
}

}  // namespace
}  // namespace vexilla
