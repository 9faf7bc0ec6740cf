#pragma once

#include <string>
#include <vector>

#include "engine/core/Types.h"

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
    // Writes the current frame as `name`.png; false (with a reason) when it cannot.
    virtual bool screenshot(const std::string& name, std::string& reason) = 0;
    // True once the program was asked to end (for instance by the back key on the first screen).
    [[nodiscard]] virtual bool hasEnded() const { return false; }
};

// Reads and plays a script, one command a line:
//   wait SECONDS                 ticks the stage in 1/60 s steps
//   tap X Y                      a touch down, one frame, and up at the same point
//   drag X1 Y1 X2 Y2 SECONDS     a touch moved in a straight line, one step a frame
//   key back                     the back key pressed and released
//   shot NAME                    writes NAME.png into the screenshot folder
//   quit                         stops here
// '#' starts a comment. The whole script is checked before anything runs: an unknown command,
// a bad number or a duration past kMaxSeconds gives "line N: ..." and nothing is played.
class ScriptRunner {
public:
    static constexpr float kStep = 1.0f / 60.0f;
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

private:
    enum class Kind { Wait, Tap, Drag, Key, Shot, Quit };
    struct Command {
        Kind kind;
        int line;
        std::vector<float> numbers;
        std::string name;
    };

    bool parseLine(const std::string& line, int number);
    bool fail(int line, const std::string& message);
    bool play(const Command& command, ScriptTarget& target);
    static void tick(ScriptTarget& target, float seconds);

    std::vector<Command> commands_;
    std::string error_;
    bool reachedQuit_ = false;
};

}  // namespace vexilla
