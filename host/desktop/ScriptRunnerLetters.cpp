// The script commands of the letter questions: tap a letter button by the letter on its tile,
// tap the next right letter or a wrong one, check what the answer boxes hold, and check that one
// node stands below another (the second line of a long answer); spell a whole answer.
#include <string>
#include <vector>

#include "host/desktop/ScriptRunner.h"

namespace vexilla {
namespace {

// Letter buttons are named "key0" … "key13"; the label of the tile lying on one is named
// "tile-" and the button's name, which makes the button its owner.
bool isLetterButton(const ScriptNode& node) {
    return node.type == "button" && node.name.rfind("key", 0) == 0;
}

std::string quotedText(const std::string& text) { return "\"" + text + "\""; }

// The answer as the boxes show it, one letter a box, '_' for an empty one.
std::string joined(const std::vector<std::string>& placed) {
    std::string text;
    for (const std::string& letter : placed) text += letter.empty() ? "_" : letter;
    return text;
}

}  // namespace

bool ScriptRunner::tapLetterButton(const Command& command, ScriptTarget& target,
                                   const std::string& letter, bool same) {
    const std::vector<ScriptNode> nodes = target.visibleNodes();
    for (const ScriptNode& node : nodes) {
        if (node.type != "label" || node.button < 0 || (node.text == letter) != same) continue;
        const ScriptNode& button = nodes[static_cast<std::size_t>(node.button)];
        if (!isLetterButton(button) || !button.enabled) continue;
        tapAt(target, {button.rect.midX(), button.rect.midY()});
        return true;
    }
    const std::string what =
        same ? "the letter " + quotedText(letter) : "a letter other than " + quotedText(letter);
    return failWithScreen(command, target, "no letter button offers " + what);
}

bool ScriptRunner::playTapLetter(const Command& command, ScriptTarget& target) {
    return tapLetterButton(command, target, command.words[0], true);
}

bool ScriptRunner::tapNextLetter(const Command& command, ScriptTarget& target, bool right) {
    std::vector<std::string> placed;
    std::string next, reason;
    if (!target.letterAnswer(placed, next, reason)) return failWithScreen(command, target, reason);
    if (next.empty())
        return failWithScreen(command, target,
                              "every answer box is taken (" + joined(placed) + ")");
    return tapLetterButton(command, target, next, right);
}

bool ScriptRunner::playTapRightLetter(const Command& command, ScriptTarget& target) {
    return tapNextLetter(command, target, true);
}

bool ScriptRunner::playTapWrongLetter(const Command& command, ScriptTarget& target) {
    return tapNextLetter(command, target, false);
}

bool ScriptRunner::playSpellAnswer(const Command& command, ScriptTarget& target) {
    // A name has fewer letters than this; a question that never fills up is an error, not a hang.
    constexpr int kMostLetters = 200;
    for (int tapped = 0; tapped < kMostLetters; ++tapped) {
        std::vector<std::string> placed;
        std::string next, reason;
        if (!target.letterAnswer(placed, next, reason))
            return failWithScreen(command, target, reason);
        if (next.empty()) return true;
        if (!tapLetterButton(command, target, next, true)) return false;
        tick(target, kLetterFlight);
    }
    return failWithScreen(command, target, "the answer boxes never filled up");
}

bool ScriptRunner::playExpectAnswer(const Command& command, ScriptTarget& target) {
    std::vector<std::string> placed;
    std::string next, reason;
    if (!target.letterAnswer(placed, next, reason)) return failWithScreen(command, target, reason);
    const std::string shown = joined(placed);
    if (shown == command.text) return true;
    return fail(command.line, "the answer boxes hold " + quotedText(shown) + ", expected " +
                                  quotedText(command.text));
}

bool ScriptRunner::playExpectBelow(const Command& command, ScriptTarget& target) {
    const std::vector<ScriptNode> nodes = target.visibleNodes();
    const int lower = findName(nodes, command.words[0]);
    const int upper = findName(nodes, command.words[1]);
    if (lower < 0 || upper < 0) {
        const std::string& missing = command.words[lower < 0 ? 0 : 1];
        return failWithScreen(command, target,
                              "nothing named " + quotedText(missing) + " is shown");
    }
    const eng::Rect& a = nodes[static_cast<std::size_t>(lower)].rect;
    const eng::Rect& b = nodes[static_cast<std::size_t>(upper)].rect;
    if (a.maxY() <= b.minY()) return true;
    return fail(command.line,
                quotedText(command.words[0]) + " is not below " + quotedText(command.words[1]));
}

}  // namespace vexilla
