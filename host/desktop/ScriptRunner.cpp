/*
 * Parses a script line by line into checked commands, then plays them in order against a
 * ScriptTarget. One static table drives both halves: a row gives the command's word, the form and
 * number of its arguments, an optional load-time check and the member function that plays it. A
 * failed load leaves no commands, so run sees a whole script or an empty one. The runner itself
 * moves time on through target.advance in steps of kStep, and the first command that returns false
 * ends the run with its message in error_.
 */
#include "host/desktop/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string_view>

#include "engine/storage/Files.h"

namespace vexilla {
namespace {

// Keeps its place in the line because parseLine cuts the free text out of the original line from
// there, with the inner spacing intact.
struct Word {
    std::string text;
    std::size_t end;  // offset just after the word
};

std::vector<Word> words(const std::string& line) {
    std::vector<Word> out;
    // A '#' starts a comment anywhere, even inside a word: "shot a#b" gives "shot" and "a".
    // Without one, find returns npos, which is larger than the size, so the whole line is read.
    const std::size_t stop = std::min(line.find('#'), line.size());
    std::size_t i = 0;
    // The casts matter for bytes above 127: a negative char is not a valid argument of isspace.
    while (i < stop) {
        while (i < stop && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < stop && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing blanks end the scan with an empty word, which is not kept.
        if (i > start) out.push_back({line.substr(start, i - start), i});
    }
    return out;
}

// A carriage return counts as blank, so a script with Windows line ends leaves none at the end of
// a command's text.
std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The whole word has to be a number, so "1.5s" is refused. from_chars ignores the locale but
// accepts "inf" and "nan", which the last test turns away.
bool parseNumber(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Rounds to the nearest frame: with steps of 1/60 s, 0.25 s is 15 frames and 0.005 s is none. The
// result fits an int because lastNumberIsDuration has refused longer times at load.
int frames(float seconds) { return static_cast<int>(std::lround(seconds / ScriptRunner::kStep)); }

// A word or text of the script in a message: at most its first kMaxQuoted bytes (never half a
// letter), so that one enormous line does not become an enormous message.
constexpr std::size_t kMaxQuoted = 200;

std::string quoted(const std::string& text) {
    if (text.size() <= kMaxQuoted) return "\"" + text + "\"";
    // Bytes of the form 10xxxxxx continue a UTF-8 letter, so the cut moves back to the byte that
    // starts it. With a three-byte letter at 199 to 201 the cut goes from 200 to 199, and the
    // letter is left out whole.
    std::size_t cut = kMaxQuoted;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + text.substr(0, cut) + "\"...";
}

// Load-time checks of single commands.
std::string lastNumberIsDuration(const ScriptRunner::Command& command) {
    // Only the last number is a duration; the four before it in `drag` are coordinates and may be
    // negative. The rows that use this check take at least one number, so back() has something to
    // return.
    const float seconds = command.numbers.back();
    const std::string text = quoted(command.words.back());
    if (seconds < 0) return "bad number " + text + " (seconds cannot be negative)";
    // The frames are counted in an int.
    if (seconds / ScriptRunner::kStep >= static_cast<float>(std::numeric_limits<int>::max()))
        return text + " seconds is too long (at most " +
               std::to_string(static_cast<long long>(ScriptRunner::kMaxSeconds)) + ")";
    return {};
}

// Refusing the word here means that playKey is not reached with NONE.
std::string keyIsKnown(const ScriptRunner::Command& command) {
    return ScriptRunner::keyNamed(command.words[0]) != eng::KeyCode::NONE
               ? std::string()
               : "unknown key " + quoted(command.words[0]) +
                     " (back, backspace, enter, space, tab, shift-tab, left, right, up, down, "
                     "0-9)";
}

std::string rightOrWrong(const ScriptRunner::Command& command) {
    const std::string& word = command.words[0];
    return word == "right" || word == "wrong" ? std::string()
                                              : "expected right or wrong, not " + quoted(word);
}

std::string answerIsKnown(const ScriptRunner::Command& command) {
    const std::string& word = command.words[0];
    return word == "right" || word == "wrong" || word == "print"
               ? std::string()
               : "unknown answer " + quoted(word) + " (right, wrong or print)";
}

std::string shotNameIsPlain(const ScriptRunner::Command& command) {
    return ScriptRunner::isValidShotName(command.words[0])
               ? std::string()
               : "bad screenshot name " + quoted(command.words[0]) +
                     " (letters, digits, '-', '_' and '.')";
}

// The rule for screenshot names serves here too: with no '/' and no leading '.', the word names a
// file and not a path.
std::string savedFileIsPlain(const ScriptRunner::Command& command) {
    return ScriptRunner::isValidShotName(command.words[0])
               ? std::string()
               : "bad file name " + quoted(command.words[0]) + " (a file of the data folder)";
}

std::string countIsWhole(const ScriptRunner::Command& command) {
    const std::string& text = command.words[1];
    int value = 0;
    // Parsing must reach the end of the word: "1.5" stops at the point and is refused.
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && stop == text.data() + text.size() && value >= 0) return {};
    return "bad count " + quoted(text) + " (a whole number, 0 or more)";
}

// This size stands before free text, so parseLine leaves it a word and does not parse it as a
// number. NaN is refused as well, since it is not greater than 0.
std::string sizeIsPositive(const ScriptRunner::Command& command) {
    const std::string& text = command.words[0];
    float value = 0;
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && stop == text.data() + text.size() && value > 0) return {};
    return "bad size " + quoted(text) + " (design points, more than 0)";
}

std::string directionIsUpOrDown(const ScriptRunner::Command& command) {
    const std::string& direction = command.words[1];
    return direction == "up" || direction == "down"
               ? std::string()
               : "unknown direction " + quoted(direction) + " (\"up\" or \"down\")";
}

// The texts of an `expect-order`, top first.
std::vector<std::string> orderedTexts(const std::string& text) {
    std::vector<std::string> texts;
    std::size_t start = 0;
    // In "A | B" the first bar is at 2, giving "A"; the second search starts at 3, finds no bar
    // and takes the rest, "B"; start then becomes 6, past the size of 5, and the loop ends. The
    // `<=` keeps the piece after a closing bar, so "A |" gives "A" and an empty text.
    while (start <= text.size()) {
        const std::size_t bar = std::min(text.find('|', start), text.size());
        texts.push_back(trimmed(text.substr(start, bar - start)));
        start = bar + 1;
    }
    return texts;
}

// Blank pieces are refused at load because findText matches no empty text: such a line could not
// pass when played.
std::string orderHasTwoTexts(const ScriptRunner::Command& command) {
    const std::vector<std::string> texts = orderedTexts(command.text);
    const bool blank =
        std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.empty(); });
    return texts.size() >= 2 && !blank
               ? std::string()
               : "expected two or more texts separated by \"|\", none empty";
}

}  // namespace

// Flushed at once: a windowed program goes on after its script, and a watcher waits for the line.
void ScriptTarget::print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

const std::vector<ScriptRunner::CommandSpec>& ScriptRunner::commands() {
    using F = Form;
    // Loaded commands keep pointers to these rows, so the table is built once and not changed
    // afterwards. The number in a row is the exact count of arguments for Numbers and Words; for
    // WordsText it is the count of words that stand before the free text. A row without a check
    // ends at its play function.
    static const std::vector<CommandSpec> table = {
        {"wait", "wait SECONDS", "ticks the stage in steps of 1/60 s", F::Numbers, 1,
         &ScriptRunner::playWait, lastNumberIsDuration},
        {"tap", "tap X Y", "touch down, one frame, touch up at the same point", F::Numbers, 2,
         &ScriptRunner::playTap},
        {"drag", "drag X1 Y1 X2 Y2 SECONDS", "a touch moved in a straight line, one step a frame",
         F::Numbers, 5, &ScriptRunner::playDrag, lastNumberIsDuration},
        {"key",
         "key back|backspace|enter|space|tab|shift-tab|left|right|up|down|page-up|page-down|0-9",
         "the key pressed and released", F::Words, 1, &ScriptRunner::playKey, keyIsKnown},
        {"wheel", "wheel X Y STEPS",
         "the mouse wheel turned STEPS notches at X Y (positive: away from the player)", F::Numbers,
         3, &ScriptRunner::playWheel},
        {"shot", "shot NAME", "writes NAME.png into the screenshot folder", F::Words, 1,
         &ScriptRunner::playShot, shotNameIsPlain},
        {"quit", "quit", "ends the script (and a windowed program)", F::Words, 0,
         &ScriptRunner::playQuit},
        {"tap-text", "tap-text TEXT",
         "taps the topmost button that shows TEXT or is captioned by it", F::WordsText, 0,
         &ScriptRunner::playTapText},
        {"tap-name", "tap-name NAME", "taps the topmost button (or node) of that layout name",
         F::Words, 1, &ScriptRunner::playTapName},
        {"tap-label", "tap-label TEXT",
         "taps the topmost text TEXT, on a button or not (a table row, a card)", F::WordsText, 0,
         &ScriptRunner::playTapLabel},
        {"swipe", "swipe NAME up|down",
         "drags a finger over the node of that name from 3/4 to 1/4 of its height (up) or back in "
         "0.25 s",
         F::Words, 2, &ScriptRunner::playSwipe, directionIsUpOrDown},
        {"expect-order", "expect-order TEXT | TEXT ...",
         "fails unless every TEXT is shown, each one below the one before", F::WordsText, 0,
         &ScriptRunner::playExpectOrder, orderHasTwoTexts},
        {"expect-text", "expect-text TEXT", "fails unless TEXT is shown", F::WordsText, 0,
         &ScriptRunner::playExpectText},
        {"expect-no-text", "expect-no-text TEXT", "fails while TEXT is shown", F::WordsText, 0,
         &ScriptRunner::playExpectNoText},
        {"expect-name", "expect-name NAME", "fails unless a node of that layout name is shown",
         F::Words, 1, &ScriptRunner::playExpectName},
        {"expect-no-name", "expect-no-name NAME", "fails while a node of that layout name is shown",
         F::Words, 1, &ScriptRunner::playExpectNoName},
        {"expect-count", "expect-count NAME N",
         "fails unless exactly N nodes of that name are shown", F::Words, 2,
         &ScriptRunner::playExpectCount, countIsWhole},
        {"expect-screen", "expect-screen SCREEN",
         "fails unless the screen (and dialogs) showing is SCREEN", F::WordsText, 0,
         &ScriptRunner::playExpectScreen},
        {"nodes", "nodes", "prints the visible nodes: type, name, text, x y width height", F::Words,
         0, &ScriptRunner::playNodes},
        {"screen", "screen", "prints the screen showing", F::Words, 0, &ScriptRunner::playScreen},
        {"save", "save", "saves what going to the background saves", F::Words, 0,
         &ScriptRunner::playSave},
        {"stats", "stats", "prints the wall-clock time in microseconds and the resident memory",
         F::Words, 0, &ScriptRunner::playStats},
        {"expect-still", "expect-still SECONDS",
         "ticks SECONDS; fails if a frame is drawn, or if work was due in more than one tick of "
         "ten (a screen that polls)",
         F::Numbers, 1, &ScriptRunner::playExpectStill, lastNumberIsDuration},
        {"check-redraws", "check-redraws",
         "from now on compares every frame drawn only where it changed, pixel for pixel, with "
         "the whole frame drawn at once (slow)",
         F::Words, 0, &ScriptRunner::playCheckRedraws},
        {"expect-redraws-exact", "expect-redraws-exact N",
         "fails if a frame drawn only where it changed differed from the whole frame since "
         "check-redraws, or if fewer than N such frames were drawn",
         F::Numbers, 1, &ScriptRunner::playExpectRedrawsExact},
        {"expect-saved", "expect-saved FILE KEY/PATH VALUE",
         "fails unless the saved property list FILE holds VALUE under KEY/PATH", F::WordsText, 2,
         &ScriptRunner::playExpectSaved, savedFileIsPlain},
        {"answer", "answer right|wrong|print",
         "taps the right answer or a wrong one of the quiz or review question, or prints the right "
         "one",
         F::Words, 1, &ScriptRunner::playAnswer, answerIsKnown},
        {"type", "type TEXT",
         "types TEXT on the keyboard, one letter a frame (Backspace is `key backspace`)",
         F::WordsText, 0, &ScriptRunner::playType},
        {"answer-key", "answer-key right|wrong",
         "presses the digit key of the right answer or of a wrong one", F::Words, 1,
         &ScriptRunner::playAnswerKey, rightOrWrong},
        {"tap-letter", "tap-letter LETTER", "taps the letter button whose tile shows LETTER",
         F::Words, 1, &ScriptRunner::playTapLetter},
        {"tap-right-letter", "tap-right-letter",
         "taps a letter button with the letter the first free answer box expects", F::Words, 0,
         &ScriptRunner::playTapRightLetter},
        {"tap-wrong-letter", "tap-wrong-letter",
         "taps a letter button with another letter than the first free box expects", F::Words, 0,
         &ScriptRunner::playTapWrongLetter},
        {"spell-answer", "spell-answer", "taps the right letters until every answer box is taken",
         F::Words, 0, &ScriptRunner::playSpellAnswer},
        {"expect-below", "expect-below NAME OTHER",
         "fails unless the node NAME lies wholly below the node OTHER", F::Words, 2,
         &ScriptRunner::playExpectBelow},
        {"expect-answer", "expect-answer TEXT",
         "fails unless the answer boxes hold TEXT, box by box ('_' for an empty box)", F::WordsText,
         0, &ScriptRunner::playExpectAnswer},
        {"expect-text-size", "expect-text-size SIZE TEXT",
         "fails unless the topmost TEXT is drawn SIZE design points large (font size times "
         "scale, to half a point)",
         F::WordsText, 1, &ScriptRunner::playExpectTextSize, sizeIsPositive},
    };
    return table;
}

std::string ScriptRunner::usage() {
    std::string out;
    for (const CommandSpec& row : commands()) {
        // Help starts at column 36 where the usage leaves room: "  quit" is padded from 6 to 36
        // characters, while a usage line longer than 34 pushes its own help to the right.
        std::string line = std::string("  ") + row.usage;
        // At least two blanks between a command and its help, so that both can be told apart.
        line.resize(std::max<std::size_t>(line.size() + 2, 36), ' ');
        out += line + row.help + "\n";
    }
    return out;
}

bool ScriptRunner::isValidShotName(const std::string& name) {
    // The ban on a leading '.' shuts out "." and ".." as well as hidden files.
    if (name.empty() || name.front() == '.' || name.size() > 200) return false;
    for (char c : name) {
        // Spelled out as ranges because isalnum depends on the locale.
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

// Returns false so that a caller can report and give up in one statement. A later message replaces
// an earlier one.
bool ScriptRunner::fail(int line, const std::string& message) {
    error_ = "line " + std::to_string(line) + ": " + message;
    return false;
}

bool ScriptRunner::load(const std::string& text) {
    commands_.clear();
    error_.clear();
    // A byte-order mark some editors write at the start is not part of the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream stream(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size())
                                                               : text);
    int number = 0;
    // Blank lines and comments are counted too, so the number in a message is the one an editor
    // shows.
    for (std::string line; std::getline(stream, line);) {
        ++number;
        const bool hasNul = line.find('\0') != std::string::npos;
        // The result is not needed, because the next condition tests hasNul itself. It also skips
        // parseLine, whose own message would replace this one.
        if (hasNul) fail(number, "holds a NUL byte (a script is text)");
        if (hasNul || !parseLine(line, number)) {
            commands_.clear();  // a broken script plays nothing, not its first half
            return false;
        }
    }
    return true;
}

bool ScriptRunner::loadFile(const std::string& path) {
    // A folder or an unreadable file is an error, never an empty script that plays nothing.
    const eng::Files::FileText file = eng::Files::readTextAt(path);
    if (!file.text) {
        // Without this, a run after the failed load would play the script loaded before.
        commands_.clear();
        error_ = "cannot read the script " + path + " (" + file.error + ")";
        return false;
    }
    return load(*file.text);
}

bool ScriptRunner::parseLine(const std::string& line, int number) {
    std::vector<Word> w = words(line);
    // Blank and comment-only lines are valid and add no command.
    if (w.empty()) return true;
    const CommandSpec* definition = nullptr;
    for (const CommandSpec& s : commands())
        if (w[0].text == s.word) definition = &s;
    if (!definition) return fail(number, "unknown command " + quoted(w[0].text));

    Command command;
    command.definition = definition;
    command.line = number;
    const std::size_t given = w.size() - 1;
    // With free text the count is a minimum and at least one more word must follow:
    // "expect-text-size 20" gives one word where one is counted, so it is refused for its missing
    // text. In the other forms the number must match exactly, so "quit now" is refused.
    const bool withText = definition->form == Form::WordsText;
    if (withText ? given <= definition->count : given != definition->count)
        return fail(number, std::string("expected \"") + definition->usage + "\"");
    for (std::size_t i = 1; i <= definition->count; ++i) {
        if (definition->form == Form::Numbers) {
            float value = 0;
            if (!parseNumber(w[i].text, value))
                return fail(number, "bad number " + quoted(w[i].text));
            command.numbers.push_back(value);
        }
        // Numbers are kept as written too, because a check quotes the word and not the parsed
        // value.
        command.words.push_back(w[i].text);
    }
    if (withText) {
        // The text runs from the end of the last counted word to the comment: "expect-text-size 20
        // Play now # big" gives the word "20" and the text "Play now". The words all end before
        // the '#', so the length cannot become negative.
        const std::size_t from = definition->count == 0 ? w[0].end : w[definition->count].end;
        command.text = trimmed(line.substr(from, std::min(line.find('#'), line.size()) - from));
    }
    // The check comes last because it may read the words, the numbers or the text, which are all
    // filled in by now.
    if (definition->check) {
        std::string problem = definition->check(command);
        if (!problem.empty()) return fail(number, problem);
    }
    commands_.push_back(std::move(command));
    return true;
}

void ScriptRunner::tick(ScriptTarget& target, float seconds) {
    // Asked before each step, so a target that has ended is not advanced any further.
    for (int i = frames(seconds); i > 0 && !target.hasEnded(); --i) target.advance(kStep);
}

bool ScriptRunner::run(ScriptTarget& target) {
    error_.clear();
    reachedQuit_ = false;
    for (const Command& command : commands_) {
        // Recognised by its play function and handled here, because a play function can only
        // report success or failure, not stop the script. It is tested before hasEnded, so a
        // `quit` that follows the end of the target still sets reachedQuit_.
        if (command.definition->play == &ScriptRunner::playQuit) {
            reachedQuit_ = true;
            return true;
        }
        // A target that ends by itself is no failure: the remaining commands are skipped, the
        // expectations among them.
        if (target.hasEnded()) return true;
        if (!(this->*command.definition->play)(command, target)) return false;
    }
    return true;
}

void ScriptRunner::tapAt(ScriptTarget& target, eng::Vec2 point) {
    // The step in between gives the target one frame with the finger down. No step follows the
    // release, so a script that checks the effect of a tap may need a `wait` first.
    target.touchBegan(point);
    target.advance(kStep);
    target.touchEnded(point);
}

void ScriptRunner::dragAlong(ScriptTarget& target, eng::Vec2 from, eng::Vec2 to, float seconds) {
    // At least one step, so that a drag of 0 seconds still moves the touch before lifting it.
    const int steps = std::max(1, frames(seconds));
    target.touchBegan(from);
    for (int i = 1; i <= steps; ++i) {
        target.advance(kStep);
        // Worked out from the start each time, so rounding errors do not add up along the way. In
        // a drag of 15 steps the fifth point lies a third of the way, and the last one is at the
        // end.
        target.touchMoved(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    target.touchEnded(to);
}

std::string ScriptRunner::shownText(const std::string& text, const ScriptTarget& target) {
    // "@play" stands for the localized text of the key "play", which lets one script run in
    // several languages. A lone "@" is taken as it is.
    return text.size() > 1 && text.front() == '@' ? target.localize(text.substr(1)) : text;
}

// Asks the target for its nodes again, so the message lists what is on the screen when the command
// fails.
bool ScriptRunner::failWithScreen(const Command& command, const ScriptTarget& target,
                                  const std::string& message) {
    return fail(command.line, message + " (screen " + target.screenName() +
                                  "; texts shown: " + listTexts(target.visibleNodes()) + ")");
}

bool ScriptRunner::playWait(const Command& command, ScriptTarget& target) {
    tick(target, command.numbers[0]);
    return true;
}

bool ScriptRunner::playTap(const Command& command, ScriptTarget& target) {
    tapAt(target, {command.numbers[0], command.numbers[1]});
    return true;
}

bool ScriptRunner::playDrag(const Command& command, ScriptTarget& target) {
    const std::vector<float>& n = command.numbers;
    dragAlong(target, {n[0], n[1]}, {n[2], n[3]}, n[4]);
    return true;
}

eng::KeyCode ScriptRunner::keyNamed(const std::string& name) {
    static const std::pair<const char*, eng::KeyCode> kNames[] = {
        {"back", eng::KeyCode::BACK},          {"enter", eng::KeyCode::ENTER},
        {"space", eng::KeyCode::SPACE},        {"tab", eng::KeyCode::TAB},
        {"shift-tab", eng::KeyCode::BACK_TAB}, {"left", eng::KeyCode::LEFT_ARROW},
        {"right", eng::KeyCode::RIGHT_ARROW},  {"up", eng::KeyCode::UP_ARROW},
        {"down", eng::KeyCode::DOWN_ARROW},    {"backspace", eng::KeyCode::BACKSPACE},
        {"page-up", eng::KeyCode::PAGE_UP},    {"page-down", eng::KeyCode::PAGE_DOWN},
    };
    for (const auto& [word, code] : kNames)
        if (name == word) return code;
    // Relies on the digit key codes following one another: "7" is KEY_0 plus 7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::KEY_0) + (name[0] - '0'));
    return eng::KeyCode::NONE;
}

bool ScriptRunner::playKey(const Command& command, ScriptTarget& target) {
    // No step follows the key here, unlike in `answer-key` and `type`.
    target.key(keyNamed(command.words[0]));
    return true;
}

bool ScriptRunner::playWheel(const Command& command, ScriptTarget& target) {
    const std::vector<float>& n = command.numbers;
    target.wheel({n[0], n[1]}, n[2]);
    return true;
}

bool ScriptRunner::playShot(const Command& command, ScriptTarget& target) {
    std::string reason;
    const std::string& name = command.words[0];
    if (!target.screenshot(name, reason))
        return fail(command.line, "cannot write the screenshot " + name + ": " + reason);
    return true;
}

// Stands in the table as a marker: run compares its address and returns without calling it.
bool ScriptRunner::playQuit(const Command&, ScriptTarget&) { return true; }

bool ScriptRunner::playTapText(const Command& command, ScriptTarget& target) {
    const std::string text = shownText(command.text, target);
    std::vector<ScriptNode> nodes = target.visibleNodes();
    const int found = findButtonOfText(nodes, text);
    if (found < 0) {
        // The second search only chooses the wording: the text may be shown as a bare label, or
        // not at all.
        const char* what = findText(nodes, text) >= 0 ? " is on no button" : " is not shown";
        return failWithScreen(command, target, "the text " + quoted(text) + what);
    }
    const ScriptNode& button = nodes[static_cast<std::size_t>(found)];
    // Tapping a disabled button would let the script go on as if the tap had worked, so it fails
    // here.
    if (!button.enabled)
        return failWithScreen(command, target, "the button of " + quoted(text) + " is disabled");
    // The middle of the button, not of its caption, which may sit off centre.
    tapAt(target, {button.rect.midX(), button.rect.midY()});
    return true;
}

bool ScriptRunner::playTapName(const Command& command, ScriptTarget& target) {
    const std::string& name = command.words[0];
    std::vector<ScriptNode> nodes = target.visibleNodes();
    int found = findName(nodes, name);
    if (found < 0)
        return failWithScreen(command, target, "nothing named " + quoted(name) + " is shown");
    const ScriptNode& node = nodes[static_cast<std::size_t>(found)];
    // A named picture or caption that belongs to a button leads to that button, whose position
    // refers to this same list. A node without a button is tapped itself.
    const ScriptNode& tapped =
        node.button >= 0 ? nodes[static_cast<std::size_t>(node.button)] : node;
    if (!tapped.enabled)
        return failWithScreen(command, target, "the button " + quoted(name) + " is disabled");
    tapAt(target, {tapped.rect.midX(), tapped.rect.midY()});
    return true;
}

bool ScriptRunner::playExpectText(const Command& command, ScriptTarget& target) {
    const std::string text = shownText(command.text, target);
    // Looks at this one moment and does not wait: a text that comes with an animation needs a
    // `wait` before it.
    if (findText(target.visibleNodes(), text) >= 0) return true;
    return failWithScreen(command, target, "expected the text " + quoted(text));
}

bool ScriptRunner::playExpectNoText(const Command& command, ScriptTarget& target) {
    const std::string text = shownText(command.text, target);
    if (findText(target.visibleNodes(), text) < 0) return true;
    return failWithScreen(command, target, "did not expect the text " + quoted(text));
}

bool ScriptRunner::playExpectTextSize(const Command& command, ScriptTarget& target) {
    const std::string text = shownText(command.text, target);
    const std::vector<ScriptNode> nodes = target.visibleNodes();
    const int found = findText(nodes, text);
    if (found < 0) return failWithScreen(command, target, "expected the text " + quoted(text));
    float expected = 0;
    const std::string& size = command.words[0];
    // The result goes unchecked because sizeIsPositive parsed this same word at load.
    std::from_chars(size.data(), size.data() + size.size(), expected);
    const float drawn = nodes[static_cast<std::size_t>(found)].textSize;
    // For a size of 20, everything from 19.5 to 20.5 passes.
    if (std::fabs(drawn - expected) <= 0.5f) return true;
    return fail(command.line, "the text " + quoted(text) + " is drawn " + std::to_string(drawn) +
                                  " points large, not " + size);
}

bool ScriptRunner::playExpectName(const Command& command, ScriptTarget& target) {
    if (findName(target.visibleNodes(), command.words[0]) >= 0) return true;
    return failWithScreen(command, target, "expected a node named " + quoted(command.words[0]));
}

bool ScriptRunner::playExpectNoName(const Command& command, ScriptTarget& target) {
    if (findName(target.visibleNodes(), command.words[0]) < 0) return true;
    return failWithScreen(command, target,
                          "did not expect a node named " + quoted(command.words[0]));
}

bool ScriptRunner::playExpectCount(const Command& command, ScriptTarget& target) {
    const std::string& name = command.words[0];
    const std::vector<ScriptNode> nodes = target.visibleNodes();
    // Counts each node of that name, where the other lookups stop at the topmost one.
    const auto count = std::count_if(nodes.begin(), nodes.end(),
                                     [&](const ScriptNode& n) { return n.name == name; });
    if (std::to_string(count) == command.words[1]) return true;
    return fail(command.line, "expected " + command.words[1] + " nodes named " + quoted(name) +
                                  ", not " + std::to_string(count));
}

bool ScriptRunner::playExpectScreen(const Command& command, ScriptTarget& target) {
    const std::string shown = target.screenName();
    // Compared as written: an '@' has no special meaning here.
    if (shown == command.text) return true;
    return fail(command.line,
                "expected the screen " + quoted(command.text) + ", not " + quoted(shown));
}

bool ScriptRunner::playNodes(const Command& command, ScriptTarget& target) {
    // The script's line number tells the outputs of several `nodes` commands apart.
    target.print("line " + std::to_string(command.line) + ": nodes of " + target.screenName());
    for (const ScriptNode& node : target.visibleNodes()) target.print("  " + describeNode(node));
    return true;
}

bool ScriptRunner::playScreen(const Command& command, ScriptTarget& target) {
    target.print("line " + std::to_string(command.line) + ": screen " + target.screenName());
    return true;
}

bool ScriptRunner::playSave(const Command& command, ScriptTarget& target) {
    std::string reason;
    if (target.save(reason)) return true;
    return fail(command.line, "saving failed: " + reason);
}

bool ScriptRunner::playStats(const Command& command, ScriptTarget& target) {
    target.print("line " + std::to_string(command.line) + ": stats " + target.processStats());
    return true;
}

bool ScriptRunner::playExpectStill(const Command& command, ScriptTarget& target) {
    // The target's counter runs on from before, so only the difference belongs to this command.
    const unsigned drawnBefore = target.drawnFrames();
    int ticks = 0, busy = 0;
    for (int i = frames(command.numbers[0]); i > 0 && !target.hasEnded(); --i, ++ticks) {
        // Asked before the step, since the step itself may do the work that is due.
        if (target.hasWorkDue()) ++busy;
        target.advance(kStep);
    }
    const unsigned drawn = target.drawnFrames() - drawnBefore;
    // With ten ticks allowed per wake, one second has 60 ticks: 6 busy ones pass, as 60 is not
    // more than 60, and 7 fail. A single drawn frame fails whatever the count.
    if (drawn == 0 && busy * kStillTicksPerWake <= ticks) return true;
    return failWithScreen(command, target,
                          "the screen is not still: " + std::to_string(drawn) + " of " +
                              std::to_string(ticks) + " frames drawn, work due in " +
                              std::to_string(busy));
}

bool ScriptRunner::playCheckRedraws(const Command& /*command*/, ScriptTarget& target) {
    target.checkRedraws();
    return true;
}

bool ScriptRunner::playExpectRedrawsExact(const Command& command, ScriptTarget& target) {
    const ScriptTarget::RedrawCheck check = target.redrawCheck();
    // Printed on success as well, so the log shows how many frames the result rests on.
    target.print("line " + std::to_string(command.line) + ": " + std::to_string(check.checked) +
                 " frames drawn only where they changed, " + std::to_string(check.mismatches) +
                 " differed");
    if (check.mismatches > 0)
        return fail(command.line, std::to_string(check.mismatches) +
                                      " frames drawn only where they changed differed from the "
                                      "whole frame; first: " +
                                      check.firstMismatch);
    // Too few compared frames is a failure of its own; otherwise a script that drew no partial
    // frame would pass without having tested one.
    if (static_cast<float>(check.checked) < command.numbers[0])
        return fail(command.line, "only " + std::to_string(check.checked) +
                                      " frames were drawn only where they changed");
    return true;
}

bool ScriptRunner::playExpectSaved(const Command& command, ScriptTarget& target) {
    const std::string& file = command.words[0];
    const std::string& path = command.words[1];
    std::string value, reason;
    // Two failures are told apart: here nothing could be read under the path, while below a value
    // is there but differs from the expected one.
    if (!target.savedValue(file, path, value, reason))
        return fail(command.line, file + " holds nothing under " + path + ": " + reason);
    if (value == command.text) return true;
    return fail(command.line, file + " holds " + quoted(value) + " under " + path + ", expected " +
                                  quoted(command.text));
}

bool ScriptRunner::playType(const Command& command, ScriptTarget& target) {
    // Letter by letter, as a player types; a letter is a whole UTF-8 sequence.
    const std::string& text = command.text;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = at + 1;
        // Takes in the continuation bytes of the letter, so "é", stored as C3 A9, is sent as one
        // text of two bytes and not as two broken halves.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        target.typeText(text.substr(at, next - at));
        // One frame for each letter, so the screen can react before the next one arrives.
        tick(target, kStep);
        at = next;
    }
    return true;
}

bool ScriptRunner::playAnswerKey(const Command& command, ScriptTarget& target) {
    const std::string& which = command.words[0];
    int digit = 0;
    std::string reason;
    // A digit outside 0 to 9 has no key, so it counts as no answer found.
    if (!target.findAnswerKey(which == "right", digit, reason) || digit < 0 || digit > 9)
        return failWithScreen(command, target, "no answer key to " + which + ": " + reason);
    target.key(static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::KEY_0) + digit));
    tick(target, kStep);
    return true;
}

bool ScriptRunner::playAnswer(const Command& command, ScriptTarget& target) {
    const std::string& which = command.words[0];
    eng::Vec2 point;
    std::string country, reason;
    // `print` asks for the right answer too: the flag is false for "wrong" alone.
    if (!target.findAnswer(which != "wrong", point, country, reason))
        return failWithScreen(command, target, "no answer to " + which + ": " + reason);
    if (which == "print") {
        target.print("answer: " + country);
    } else {
        tapAt(target, point);
    }
    return true;
}

bool ScriptRunner::playTapLabel(const Command& command, ScriptTarget& target) {
    const std::string text = shownText(command.text, target);
    const std::vector<ScriptNode> nodes = target.visibleNodes();
    const int found = findText(nodes, text);
    if (found < 0)
        return failWithScreen(command, target, "the text " + quoted(text) + " is not shown");
    // Unlike `tap-text`, this taps the middle of the text itself and asks neither for a button nor
    // whether one is enabled.
    const eng::Rect& rect = nodes[static_cast<std::size_t>(found)].rect;
    tapAt(target, {rect.midX(), rect.midY()});
    return true;
}

bool ScriptRunner::playSwipe(const Command& command, ScriptTarget& target) {
    const std::vector<ScriptNode> nodes = target.visibleNodes();
    const int found = findName(nodes, command.words[0]);
    if (found < 0)
        return failWithScreen(command, target,
                              "nothing named " + quoted(command.words[0]) + " is shown");
    const eng::Rect& rect = nodes[static_cast<std::size_t>(found)].rect;
    // Design points grow upwards, so `low` is a quarter of the height above the bottom edge. For a
    // node with its bottom at 100 and a height of 200, `low` is 150 and `high` is 250, and "up"
    // drags from 150 to 250.
    const eng::Vec2 low{rect.midX(), rect.minY() + rect.size.height / 4};
    const eng::Vec2 high{rect.midX(), rect.minY() + rect.size.height * 3 / 4};
    const bool up = command.words[1] == "up";
    dragAlong(target, up ? low : high, up ? high : low, kSwipeSeconds);
    return true;
}

bool ScriptRunner::playExpectOrder(const Command& command, ScriptTarget& target) {
    // One list serves all the texts, so their positions belong to the same moment.
    const std::vector<ScriptNode> nodes = target.visibleNodes();
    std::string previous;
    float previousY = 0;
    for (const std::string& written : orderedTexts(command.text)) {
        const std::string text = shownText(written, target);
        const int found = findText(nodes, text);
        if (found < 0) return failWithScreen(command, target, "expected the text " + quoted(text));
        const float y = nodes[static_cast<std::size_t>(found)].rect.midY();
        // Lower on the screen means a smaller y: 400 followed by 300 passes, while two texts at
        // the same height fail. An empty `previous` marks the first text, since findText finds no
        // empty one.
        if (!previous.empty() && y >= previousY)
            return failWithScreen(command, target,
                                  quoted(text) + " is not below " + quoted(previous));
        previous = text;
        previousY = y;
    }
    return true;
}

}  // namespace vexilla
