/*
 * Fits lines of nodes between the keyboard and the answer top: the common scale comes first, then
 * the raised top, then each node's centre, from the top line down and from left to right.
 */
#include "play/AnswerPlacement.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace {

// The answer rows keep a hundredth of the width free at either side.
constexpr float kUsableWidth = 0.98f;

float lineWidth(const std::vector<eng::Node*>& line, float gap) {
    float width = 0;
    for (const eng::Node* node : line) width += node->getContentSize().width;
    if (line.size() > 1) width += gap * static_cast<float>(line.size() - 1);
    return width;
}

}  // namespace

AnswerPlacement placeAnswerLines(const std::vector<std::vector<eng::Node*>>& lines, float width,
                                 float gap, float boxHeight, float answerTop, float keyboardTop) {
    const float usable = kUsableWidth * width;
    // Starting from the usable width keeps the quotient below at 1 or less, and its divisor above
    // zero for a positive width even when there are no nodes.
    float widest = usable;
    for (const auto& line : lines) widest = std::max(widest, lineWidth(line, gap));

    AnswerPlacement result;
    const float room = answerTop - keyboardTop;
    result.scale = std::min({boxHeight > 0 ? room / boxHeight : 1.0f, usable / widest, 1.0f});
    const float scale = result.scale;
    const auto count = static_cast<float>(lines.size());
    result.answerTop = answerTop + (lines.size() > 1 ? (count - 1) * boxHeight * scale : 0.0f);

    // With answerTop 300, keyboardTop 180 and two short lines of height 100 and gap 10, the scale
    // is 1 and the top rises to 400; the block is 210 high in a room of 220, so it starts at 395
    // and the line centres lie at 345 and 235.
    const float blockHeight = (count * boxHeight + (count - 1) * gap) * scale;
    const float blockTop = result.answerTop - (result.answerTop - keyboardTop - blockHeight) / 2;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const auto& line = lines[j];
        // An empty line still takes up its height, since j counts it.
        if (line.empty()) continue;
        const float y =
            blockTop - (boxHeight / 2 + static_cast<float>(j) * (boxHeight + gap)) * scale;
        float x = (width - lineWidth(line, gap) * scale) / 2;
        for (eng::Node* node : line) {
            const float shown = node->getContentSize().width * scale;
            node->setScale(scale);
            node->setAnchorPoint({0.5f, 0.5f});
            node->setPosition({x + shown / 2, y});
            x += shown + gap * scale;
        }
    }
    return result;
}
