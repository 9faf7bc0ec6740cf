#pragma once

#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace vexilla {

// One thing on the screen as a script sees it.
struct ScriptNode {
    std::string type;  // "button", "label", "sprite" or "node"
    std::string name;  // its layout name, or empty
    std::string text;  // what a label shows, or empty
    eng::Rect rect;    // on the screen, in design points
    bool enabled = true;
    // The position in the list of the button this node is, lies on or captions; -1 for none.
    int button = -1;
    // A label's text size on the screen in design points: its font size times its scale there.
    float textSize = 0;
};

// True when `node` shows `text`: all of it, or one of its lines.
[[nodiscard]] bool showsText(const ScriptNode& node, const std::string& text);
// The topmost node showing `text` / named `name`; -1 when there is none.
[[nodiscard]] int findText(const std::vector<ScriptNode>& nodes, const std::string& text);
// The button of the topmost text that belongs to one (a bare label of the same text does not
// count); -1 when there is none.
[[nodiscard]] int findButtonOfText(const std::vector<ScriptNode>& nodes, const std::string& text);
[[nodiscard]] int findName(const std::vector<ScriptNode>& nodes, const std::string& name);
// One line: type, name, text in quotes (line feeds as \n), x y width height, "disabled".
[[nodiscard]] std::string describeNode(const ScriptNode& node);
// The texts shown, in quotes and separated by commas (for error messages).
[[nodiscard]] std::string listTexts(const std::vector<ScriptNode>& nodes);

}  // namespace vexilla
