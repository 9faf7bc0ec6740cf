#pragma once

#include <vector>

namespace eng {
class Node;
}

// Where the lines of an answer go on a letter question: one scale for every node so that the
// widest line fits the width and a line fits the room between the keyboard and the answer
// top, the block of lines centred in that room (raised by a line for each line after the
// first), each line centred horizontally.
struct AnswerPlacement {
    float scale = 1;
    // The upper edge of the answer area after raising it for extra lines.
    float answerTop = 0;
};

// Scales and positions the nodes of `lines` (centre anchors) in a view `width` wide. `boxHeight`
// is the height of one line, `gap` the room between neighbouring nodes and between lines.
AnswerPlacement placeAnswerLines(const std::vector<std::vector<eng::Node*>>& lines, float width,
                                 float gap, float boxHeight, float answerTop, float keyboardTop);
