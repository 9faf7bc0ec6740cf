#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/events/KeyCode.h"
#include "host/desktop/ScriptNode.h"

namespace vexilla {

// What a script drives: the stage in the program, a recording fake in tests. Points are design
// coordinates (y up).
class ScriptTarget {
  public:
    virtual ~ScriptTarget() = default;
    // One frame of `dt` seconds.
    virtual void advance(float dt) = 0;
    virtual void touchBegan(eng::Vec2 point) = 0;
    virtual void touchMoved(eng::Vec2 point) = 0;
    virtual void touchEnded(eng::Vec2 point) = 0;
    virtual void backKey() = 0;
    // Text typed on the keyboard (UTF-8), as the system's text input delivers it.
    virtual void typeText(const std::string& text) { (void)text; }
    // Any key pressed and released; a target that knows only the back key hears that one.
    virtual void key(eng::KeyCode code) {
        if (code == eng::KeyCode::BACK) backKey();
    }
    // The mouse wheel turned `steps` notches (positive: away from the player) at `point`.
    virtual void wheel(eng::Vec2 point, float steps) { (void)point, (void)steps; }
    // Writes the current frame as `name`.png; false (with a reason) when it cannot.
    virtual bool screenshot(const std::string& name, std::string& reason) = 0;
    // True once the program was asked to end (for instance by the back key on the first screen).
    [[nodiscard]] virtual bool hasEnded() const { return false; }

    // What the player can see now, in drawing order (the topmost last).
    [[nodiscard]] virtual std::vector<ScriptNode> visibleNodes() const { return {}; }
    // The screen showing, such as "MainMenu", followed by " > " and the name of every open
    // dialog ("MainMenu > ResetProgressDialog").
    [[nodiscard]] virtual std::string screenName() const { return {}; }
    // The text of a string-table key in the current language.
    [[nodiscard]] virtual std::string localize(const std::string& key) const { return key; }
    // Saves what going to the background saves; false (with a reason) when it failed.
    virtual bool save(std::string& reason) {
        reason = "nothing to save";
        return false;
    }
    // The value under a '/'-separated key path of a property list in the data folder, as text
    // (numbers in decimal, booleans as true/false); false (with a reason) when there is none.
    virtual bool savedValue(const std::string& file, const std::string& path, std::string& value,
                            std::string& reason) const {
        (void)file, (void)path, (void)value;
        reason = "no data folder";
        return false;
    }
    // The centre of the right answer's button (`right`) or of a wrong one that can still be
    // pressed, of the multiple-choice question on the quiz screen, with the button's country;
    // false (with a reason) when no such question waits for an answer.
    virtual bool findAnswer(bool right, eng::Vec2& point, std::string& country,
                            std::string& reason) const {
        (void)right, (void)point, (void)country;
        reason = "no quiz screen";
        return false;
    }
    // The digit key that answers the question on the quiz screen right (`right`) or wrongly, as
    // findAnswer finds the button; false (with a reason) when there is none.
    virtual bool findAnswerKey(bool right, int& digit, std::string& reason) const {
        (void)right, (void)digit;
        reason = "no quiz screen";
        return false;
    }
    // The frames drawn so far, and whether a tick now has work to do (a change to draw, an
    // action, a due update or timer): what a still screen must not cost.
    [[nodiscard]] virtual unsigned drawnFrames() const { return 0; }
    [[nodiscard]] virtual bool hasWorkDue() const { return false; }
    // Checking frames drawn only where they changed against the whole frame, from checkRedraws
    // on: how many were checked and how many differed (the first difference described).
    struct RedrawCheck {
        unsigned checked = 0;
        unsigned mismatches = 0;
        std::string firstMismatch;
    };
    virtual void checkRedraws() {}
    [[nodiscard]] virtual RedrawCheck redrawCheck() const { return {}; }
    // Figures of the process for benchmarks: the wall-clock time now and the resident memory.
    [[nodiscard]] virtual std::string processStats() const { return {}; }
    // The answer of the letter question showing: the letter in each answer box, in order (""
    // for an empty box), and the letter the first free box expects ("" when none is free);
    // false (with a reason) when no letter question is showing.
    virtual bool letterAnswer(std::vector<std::string>& placed, std::string& next,
                              std::string& reason) const {
        (void)placed, (void)next;
        reason = "no letter question is showing";
        return false;
    }
    // Where `nodes`, `screen` and `stats` write.
    virtual void print(const std::string& line);
};

// Reads and plays a script, one command a line ('#' starts a comment); `usage()` lists the
// commands. The whole script is checked before anything runs: an unknown command, a bad
// argument or a duration past kMaxSeconds gives "line N: ..." and nothing is played. A check that
// fails during the run stops it with "line N: ...".
//
// A command is one row of `commands()`: its word, its arguments and one member function that
// plays it. A new command is a new row and a new function.
class ScriptRunner {
  public:
    static constexpr float kStep = 1.0f / 60.0f;
    // How long a `swipe` drags its finger.
    static constexpr float kSwipeSeconds = 0.25f;
    // A still screen may wake for a timer (a host poll) in at most one tick of this many.
    static constexpr int kStillTicksPerWake = 10;
    // How long `spell-answer` lets each letter fly to its box.
    static constexpr float kLetterFlight = 0.25f;
    // The longest wait or drag: its frames must fit an int.
    static constexpr double kMaxSeconds = 2147483647.0 / 60.0;

    // False when the text has an error (see error()).
    bool load(const std::string& text);
    bool loadFile(const std::string& path);
    // Plays every command; false when one failed (see error()).
    bool run(ScriptTarget& target);
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] std::size_t commandCount() const { return commands_.size(); }
    // The last run stopped at a `quit` command.
    [[nodiscard]] bool reachedQuit() const { return reachedQuit_; }
    // Screenshot names are plain file names: letters, digits, '-', '_' and '.', not starting
    // with '.'.
    [[nodiscard]] static bool isValidShotName(const std::string& name);
    // One line per command with its arguments and what it does.
    [[nodiscard]] static std::string usage();
    // The key a script names ("back", "enter", "space", "tab", "shift-tab", "left", "right",
    // "up", "down", "0" … "9"); NONE for another word.
    [[nodiscard]] static eng::KeyCode keyNamed(const std::string& name);

    // How a command's arguments are written after its word.
    enum class Form {
        Numbers,    // exactly `count` numbers
        Words,      // exactly `count` words
        WordsText,  // `count` words, then the rest of the line as one text (not empty)
    };
    struct Command;
    using Play = bool (ScriptRunner::*)(const Command&, ScriptTarget&);
    // A further check of the arguments at load time: an error message, or empty.
    using Check = std::string (*)(const Command&);
    struct CommandSpec {
        const char* word;
        const char* usage;
        const char* help;
        Form form;
        std::size_t count;
        Play play;
        Check check = nullptr;
    };
    struct Command {
        const CommandSpec* definition = nullptr;
        int line = 0;
        std::vector<float> numbers;
        std::vector<std::string> words;  // every argument word as written (numbers too)
        std::string text;
    };
    [[nodiscard]] static const std::vector<CommandSpec>& commands();

  private:
    bool parseLine(const std::string& line, int number);
    bool fail(int line, const std::string& message);
    static void tick(ScriptTarget& target, float seconds);
    void tapAt(ScriptTarget& target, eng::Vec2 point);
    // A touch moved in a straight line, one step a frame, then lifted.
    static void dragAlong(ScriptTarget& target, eng::Vec2 from, eng::Vec2 to, float seconds);
    // `text`, or the localized key after a leading '@'.
    static std::string shownText(const std::string& text, const ScriptTarget& target);
    bool failWithScreen(const Command& command, const ScriptTarget& target,
                        const std::string& message);

    bool playWait(const Command& command, ScriptTarget& target);
    bool playTap(const Command& command, ScriptTarget& target);
    bool playDrag(const Command& command, ScriptTarget& target);
    bool playKey(const Command& command, ScriptTarget& target);
    bool playWheel(const Command& command, ScriptTarget& target);
    bool playShot(const Command& command, ScriptTarget& target);
    bool playQuit(const Command& command, ScriptTarget& target);
    bool playTapText(const Command& command, ScriptTarget& target);
    bool playTapName(const Command& command, ScriptTarget& target);
    bool playTapLabel(const Command& command, ScriptTarget& target);
    bool playSwipe(const Command& command, ScriptTarget& target);
    bool playExpectOrder(const Command& command, ScriptTarget& target);
    bool playExpectText(const Command& command, ScriptTarget& target);
    bool playExpectNoText(const Command& command, ScriptTarget& target);
    bool playExpectName(const Command& command, ScriptTarget& target);
    bool playExpectNoName(const Command& command, ScriptTarget& target);
    bool playExpectCount(const Command& command, ScriptTarget& target);
    bool playExpectScreen(const Command& command, ScriptTarget& target);
    bool playNodes(const Command& command, ScriptTarget& target);
    bool playScreen(const Command& command, ScriptTarget& target);
    bool playSave(const Command& command, ScriptTarget& target);
    bool playStats(const Command& command, ScriptTarget& target);
    bool playExpectStill(const Command& command, ScriptTarget& target);
    bool playCheckRedraws(const Command& command, ScriptTarget& target);
    bool playExpectRedrawsExact(const Command& command, ScriptTarget& target);
    bool playExpectSaved(const Command& command, ScriptTarget& target);
    bool playAnswer(const Command& command, ScriptTarget& target);
    bool playAnswerKey(const Command& command, ScriptTarget& target);
    bool playType(const Command& command, ScriptTarget& target);
    // Letter questions (ScriptRunnerLetters.cpp).
    bool playTapLetter(const Command& command, ScriptTarget& target);
    bool playTapRightLetter(const Command& command, ScriptTarget& target);
    bool playTapWrongLetter(const Command& command, ScriptTarget& target);
    bool playSpellAnswer(const Command& command, ScriptTarget& target);
    bool playExpectAnswer(const Command& command, ScriptTarget& target);
    bool playExpectBelow(const Command& command, ScriptTarget& target);
    bool playExpectTextSize(const Command& command, ScriptTarget& target);
    bool tapLetterButton(const Command& command, ScriptTarget& target, const std::string& letter,
                         bool same);
    // Taps a button with the letter the first free box expects (`right`) or with another one.
    bool tapNextLetter(const Command& command, ScriptTarget& target, bool right);

    std::vector<Command> commands_;
    std::string error_;
    bool reachedQuit_ = false;
};

}  // namespace vexilla
