/*
 * Searches and prints a flat list of screen nodes kept in drawing order. The lookups share
 * findLast, so where several nodes match, the one drawn last wins. They return positions, which
 * hold only for the list that was searched.
 */
#include "host/desktop/ScriptNode.h"

#include <cmath>
#include <sstream>

namespace vexilla {
namespace {

// Only line feeds are escaped, which keeps a description on one line; quotes inside the text stay
// as they are.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Topmost first: the last of the drawing order that matches.
template <typename Match>
int findLast(const std::vector<ScriptNode>& nodes, Match match) {
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i)
        if (match(nodes[static_cast<std::size_t>(i)])) return i;
    return -1;
}

}  // namespace

bool showsText(const ScriptNode& node, const std::string& text) {
    // An empty text matches nothing; otherwise the blank line inside a label would match it.
    if (node.text.empty() || text.empty()) return false;
    if (node.text == text) return true;
    // A label of "Norway" over "Oslo" shows "Oslo", but not "Nor": a line has to match whole.
    std::istringstream lines(node.text);
    for (std::string line; std::getline(lines, line);)
        if (line == text) return true;
    return false;
}

int findText(const std::vector<ScriptNode>& nodes, const std::string& text) {
    return findLast(nodes, [&](const ScriptNode& node) { return showsText(node, text); });
}

int findButtonOfText(const std::vector<ScriptNode>& nodes, const std::string& text) {
    // The test for a button is part of the match, so a bare label drawn on top does not hide a
    // captioned button below it.
    const int found = findLast(
        nodes, [&](const ScriptNode& node) { return node.button >= 0 && showsText(node, text); });
    return found < 0 ? -1 : nodes[static_cast<std::size_t>(found)].button;
}

int findName(const std::vector<ScriptNode>& nodes, const std::string& name) {
    return findLast(nodes,
                    [&](const ScriptNode& node) { return !name.empty() && node.name == name; });
}

std::string describeNode(const ScriptNode& node) {
    std::ostringstream line;
    // The "-" keeps the name column filled for unnamed nodes.
    line << node.type << ' ' << (node.name.empty() ? "-" : node.name) << ' ' << quoted(node.text)
         << ' ' << std::lround(node.rect.minX()) << ' ' << std::lround(node.rect.minY()) << ' '
         << std::lround(node.rect.size.width) << ' ' << std::lround(node.rect.size.height);
    if (!node.enabled) line << " disabled";
    return line.str();
}

std::string listTexts(const std::vector<ScriptNode>& nodes) {
    std::string out;
    for (const ScriptNode& node : nodes) {
        if (node.text.empty()) continue;
        if (!out.empty()) out += ", ";
        out += quoted(node.text);
    }
    return out.empty() ? "none" : out;
}

}  // namespace vexilla
