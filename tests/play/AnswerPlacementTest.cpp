/*
 * Checks how placeAnswerLines scales and positions lines of answer nodes between a keyboard edge
 * and an answer top. The tests build plain nodes of known size, pass them as lines, then compare
 * the returned scale and answer top, and the positions written into the nodes, with sums worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "play/AnswerPlacement.h"
#include "ui/NodeGeometry.h"

namespace {

// Nodes of the given widths, 20 high.
std::vector<eng::Node*> line(std::initializer_list<float> widths) {
    std::vector<eng::Node*> nodes;
    for (float width : widths) {
        eng::Node* node = eng::Node::create();
        node->setContentSize({width, 20});
        nodes.push_back(node);
    }
    return nodes;
}

class AnswerPlacementTest : public ::testing::Test {
  protected:
    // The vectors hold raw pointers that own nothing; as a fixture member the pool exists before a
    // test body makes its nodes and outlasts it.
    eng::AutoreleasePool pool_;
};

TEST_F(AnswerPlacementTest, OneLineIsCentredBetweenKeyboardAndAnswerTop) {
    std::vector<std::vector<eng::Node*>> lines = {line({20, 20, 40})};
    AnswerPlacement placed = placeAnswerLines(lines, 320, 4, 20, 200, 150);
    EXPECT_FLOAT_EQ(placed.scale, 1);
    EXPECT_FLOAT_EQ(placed.answerTop, 200);
    // 88 wide, left edge at 116; the block of 20 centred in [150, 200].
    EXPECT_FLOAT_EQ(lines[0][0]->getPosition().x, 126);
    EXPECT_FLOAT_EQ(lines[0][1]->getPosition().x, 150);
    EXPECT_FLOAT_EQ(lines[0][2]->getPosition().x, 184);
    for (eng::Node* node : lines[0]) {
        EXPECT_FLOAT_EQ(node->getPosition().y, 175);
        EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    }
}

// The first line needs 4 × 100 + 3 × 10 = 430. The line of 50 would fit unshrunk, yet takes the
// same scale.
TEST_F(AnswerPlacementTest, AWideLineShrinksEveryNodeToTheWidth) {
    std::vector<std::vector<eng::Node*>> lines = {line({100, 100, 100, 100}), line({50})};
    AnswerPlacement placed = placeAnswerLines(lines, 200, 10, 20, 300, 250);
    // 430 wide in 0.98 × 200 = 196.
    EXPECT_FLOAT_EQ(placed.scale, 196.0f / 430.0f);
    for (const auto& nodes : lines) {
        for (eng::Node* node : nodes) {
            EXPECT_FLOAT_EQ(node->getScale(), placed.scale);
            const eng::Vec2 corner = leftBottomCorner(node);
            // Centring 196 in 200 leaves 2 on either side; 0.01 is rounding tolerance.
            EXPECT_GE(corner.x, 1.99f);
            EXPECT_LE(corner.x + scaledSize(node).width, 198.01f);
        }
    }
}

TEST_F(AnswerPlacementTest, TwoLinesRaiseTheAnswerTopByALineAndStack) {
    std::vector<std::vector<eng::Node*>> lines = {line({20}), line({20})};
    AnswerPlacement placed = placeAnswerLines(lines, 320, 4, 20, 200, 150);
    EXPECT_FLOAT_EQ(placed.answerTop, 220);
    // Block of 44 centred in [150, 220]: top 207, line centres at 197 and 173.
    EXPECT_FLOAT_EQ(lines[0][0]->getPosition().y, 197);
    EXPECT_FLOAT_EQ(lines[1][0]->getPosition().y, 173);
}

TEST_F(AnswerPlacementTest, ALowRoomShrinksTheLineToItsHeight) {
    std::vector<std::vector<eng::Node*>> lines = {line({20})};
    AnswerPlacement placed = placeAnswerLines(lines, 320, 4, 40, 170, 150);
    EXPECT_FLOAT_EQ(placed.scale, 0.5f);
    EXPECT_FLOAT_EQ(lines[0][0]->getPosition().y, 160);
}

}  // namespace
