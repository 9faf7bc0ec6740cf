#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/desktop/ScriptRunner.h"

namespace vexilla {
namespace {

// A letter question as a script sees it: three letter buttons with their tiles (the middle one
// used up), a box button, and the answer boxes "G_" expecting "A" next.
class LetterTarget : public ScriptTarget {
  public:
    // The letter the first free box expects. Set here rather than assigned from a literal, which
    // GCC 12 warns about once it inlines (a false -Wrestrict).
    explicit LetterTarget(std::string next = "A") : expected(std::move(next)) {}
    void advance(float) override {}
    void touchBegan(eng::Vec2 p) override { taps << p.x << "," << p.y << ";"; }
    void touchMoved(eng::Vec2) override {}
    void touchEnded(eng::Vec2) override {}
    void backKey() override {}
    bool screenshot(const std::string&, std::string&) override { return true; }
    [[nodiscard]] std::vector<ScriptNode> visibleNodes() const override {
        return {
            {"button", "key0", "", {0, 0, 10, 10}, true, 0},
            {"button", "key1", "", {20, 0, 10, 10}, false, 1},
            {"button", "key2", "", {40, 0, 10, 10}, true, 2},
            {"label", "tile-key0", "B", {0, 0, 8, 8}, true, 0},
            {"label", "tile-key1", "A", {0, 50, 8, 8}, true, 1},  // in a box: its button is off
            {"label", "tile-key2", "A", {40, 0, 8, 8}, true, 2},
            {"button", "box0", "", {0, 50, 10, 10}, true, 6},
            {"label", "", "A", {60, 60, 8, 8}, true, -1},  // some other text that shows "A"
        };
    }
    bool letterAnswer(std::vector<std::string>& placed, std::string& next,
                      std::string& reason) const override {
        if (!showing) {
            reason = "no letter question is showing";
            return false;
        }
        placed = boxes;
        next = expected;
        return true;
    }

    std::ostringstream taps;
    bool showing = true;
    std::vector<std::string> boxes = {"G", ""};
    std::string expected;
};

TEST(ScriptRunnerLettersTest, TapsLetterButtonsByTheirTile) {
    struct Case {
        const char* script;
        const char* taps;
    } cases[] = {
        {"tap-letter A\n", "45,5;"},  // the used "A" is skipped
        {"tap-letter B\n", "5,5;"},       {"tap-right-letter\n", "45,5;"},  // box 1 expects "A"
        {"tap-wrong-letter\n", "5,5;"},   {"expect-answer G_\n", ""},
        {"expect-below key0 box0\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        ASSERT_TRUE(runner.load(c.script)) << runner.error();
        LetterTarget target;
        EXPECT_TRUE(runner.run(target)) << runner.error();
        EXPECT_EQ(target.taps.str(), c.taps);
    }
}

TEST(ScriptRunnerLettersTest, FailsWithTheLineWhenNoButtonFits) {
    struct Case {
        const char* script;
        const char* error;
        bool showing;
        std::string expected;
    } cases[] = {
        {"tap-letter Z\n", "line 1: no letter button offers the letter \"Z\"", true, "A"},
        {"wait 0\ntap-right-letter\n", "line 2: every answer box is taken (G_)", true, ""},
        {"tap-wrong-letter\n", "line 1: no letter question is showing", false, "A"},
        {"tap-right-letter\n", "line 1: no letter button offers the letter \"X\"", true, "X"},
        {"expect-answer GA\n", "line 1: the answer boxes hold \"G_\", expected \"GA\"", true, "A"},
        {"expect-answer G_\n", "line 1: no letter question is showing", false, "A"},
        {"expect-below box0 key0\n", "line 1: \"box0\" is not below \"key0\"", true, "A"},
        {"expect-below box0 box9\n", "line 1: nothing named \"box9\" is shown", true, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptRunner runner;
        ASSERT_TRUE(runner.load(c.script)) << runner.error();
        LetterTarget target;
        target.showing = c.showing;
        target.expected = c.expected;
        EXPECT_FALSE(runner.run(target));
        EXPECT_EQ(runner.error().rfind(c.error, 0), 0u) << runner.error();
        EXPECT_EQ(target.taps.str(), "");
    }
}

// A question whose boxes take "A", then "B", then are full: each right tap fills the next box.
class SpellingTarget : public LetterTarget {
  public:
    SpellingTarget() { boxes = {"", ""}; }
    void touchBegan(eng::Vec2 p) override {
        LetterTarget::touchBegan(p);
        boxes[filled++] = expected;
        expected = filled < boxes.size() ? letters[filled] : "";
    }
    void advance(float) override { ++frames; }
    std::vector<std::string> letters = {"A", "B"};
    std::size_t filled = 0;
    int frames = 0;
};

TEST(ScriptRunnerLettersTest, SpellsTheWholeAnswerAndStopsWhenTheBoxesAreFull) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.load("spell-answer\nspell-answer\nexpect-answer AB\n")) << runner.error();
    SpellingTarget target;
    ASSERT_TRUE(runner.run(target)) << runner.error();
    EXPECT_EQ(target.taps.str(), "45,5;5,5;")
        << "the A, then the B; the second command has nothing to do";
    EXPECT_EQ(target.frames, 2 * (1 + 15));

    LetterTarget stuck("X");  // a box that expects a letter no button offers
    EXPECT_FALSE(runner.run(stuck));
    EXPECT_EQ(runner.error().rfind("line 1: no letter button offers the letter \"X\"", 0), 0u)
        << runner.error();
}

// Arguments are checked at load, before there is a target: a missing letter, an extra one and a
// missing answer are each refused.
TEST(ScriptRunnerLettersTest, TheLetterCommandsTakeTheirArguments) {
    ScriptRunner runner;
    EXPECT_FALSE(runner.load("tap-letter\n"));
    EXPECT_FALSE(runner.load("tap-right-letter A\n"));
    EXPECT_FALSE(runner.load("expect-answer\n"));
    EXPECT_NE(ScriptRunner::usage().find("tap-right-letter"), std::string::npos);
}

}  // namespace
}  // namespace vexilla
