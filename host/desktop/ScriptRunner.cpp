#include "host/desktop/ScriptRunner.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/storage/Files.h"

namespace vexilla {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> out;
    for (std::string word; stream >> word;) out.push_back(word);
    return out;
}

bool parseNumber(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

int frames(float seconds) { return static_cast<int>(std::lround(seconds / ScriptRunner::kStep)); }

}  // namespace

bool ScriptRunner::isValidShotName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.size() > 200) return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

bool ScriptRunner::fail(int line, const std::string& message) {
    error_ = "line " + std::to_string(line) + ": " + message;
    return false;
}

bool ScriptRunner::load(const std::string& text) {
    commands_.clear();
    error_.clear();
    std::istringstream stream(text);
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        if (!parseLine(line, ++number)) {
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
        commands_.clear();
        error_ = "cannot read the script " + path + " (" + file.error + ")";
        return false;
    }
    return load(*file.text);
}

bool ScriptRunner::parseLine(const std::string& line, int number) {
    std::vector<std::string> w = words(line);
    if (w.empty()) return true;
    struct Syntax {
        const char* word;
        Kind kind;
        std::size_t numbers;
        const char* usage;
    };
    static const Syntax kSyntax[] = {
        {"wait", Kind::Wait, 1, "wait SECONDS"},
        {"tap", Kind::Tap, 2, "tap X Y"},
        {"drag", Kind::Drag, 5, "drag X1 Y1 X2 Y2 SECONDS"},
        {"key", Kind::Key, 0, "key back"},
        {"shot", Kind::Shot, 0, "shot NAME"},
        {"quit", Kind::Quit, 0, "quit"},
    };
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (w[0] == s.word) syntax = &s;
    if (!syntax) return fail(number, "unknown command \"" + w[0] + "\"");

    Command command{syntax->kind, number, {}, {}};
    std::size_t wanted = syntax->numbers;
    if (syntax->kind == Kind::Key || syntax->kind == Kind::Shot) wanted = 1;
    if (w.size() - 1 != wanted) return fail(number, std::string("expected \"") + syntax->usage + "\"");
    if (syntax->kind == Kind::Key && w[1] != "back")
        return fail(number, "unknown key \"" + w[1] + "\" (only \"back\")");
    if (syntax->kind == Kind::Shot) {
        if (!isValidShotName(w[1]))
            return fail(number, "bad screenshot name \"" + w[1] +
                                    "\" (letters, digits, '-', '_' and '.')");
        command.name = w[1];
    }
    for (std::size_t i = 1; i <= syntax->numbers; ++i) {
        float value = 0;
        if (!parseNumber(w[i], value)) return fail(number, "bad number \"" + w[i] + "\"");
        command.numbers.push_back(value);
    }
    bool hasDuration = syntax->kind == Kind::Wait || syntax->kind == Kind::Drag;
    if (hasDuration && command.numbers.back() < 0)
        return fail(number, "bad number \"" + w.back() + "\" (seconds cannot be negative)");
    // The frames are counted in an int.
    if (hasDuration && command.numbers.back() / kStep >= static_cast<float>(std::numeric_limits<int>::max()))
        return fail(number, "\"" + w.back() + "\" seconds is too long (at most " +
                                std::to_string(static_cast<long long>(kMaxSeconds)) + ")");
    commands_.push_back(std::move(command));
    return true;
}

void ScriptRunner::tick(ScriptTarget& target, float seconds) {
    for (int i = frames(seconds); i > 0 && !target.hasEnded(); --i) target.advance(kStep);
}

bool ScriptRunner::run(ScriptTarget& target) {
    error_.clear();
    reachedQuit_ = false;
    for (const Command& command : commands_) {
        if (command.kind == Kind::Quit) {
            reachedQuit_ = true;
            return true;
        }
        if (target.hasEnded()) return true;
        if (!play(command, target)) return false;
    }
    return true;
}

bool ScriptRunner::play(const Command& command, ScriptTarget& target) {
    const std::vector<float>& n = command.numbers;
    switch (command.kind) {
        case Kind::Wait:
            tick(target, n[0]);
            return true;
        case Kind::Tap:
            target.touchBegan({n[0], n[1]});
            target.advance(kStep);
            target.touchEnded({n[0], n[1]});
            return true;
        case Kind::Drag: {
            eng::Vec2 from{n[0], n[1]}, to{n[2], n[3]};
            int steps = std::max(1, frames(n[4]));
            target.touchBegan(from);
            for (int i = 1; i <= steps; ++i) {
                target.advance(kStep);
                target.touchMoved(from + (to - from) * (static_cast<float>(i) / steps));
            }
            target.touchEnded(to);
            return true;
        }
        case Kind::Key:
            target.backKey();
            return true;
        case Kind::Shot: {
            std::string reason;
            if (!target.screenshot(command.name, reason))
                return fail(command.line, "cannot write the screenshot " + command.name + ": " + reason);
            return true;
        }
        case Kind::Quit:
            return true;
    }
    return true;
}

}  // namespace vexilla
