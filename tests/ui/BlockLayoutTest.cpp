/*
 * Exercises block layout from a node's own rectangle up to a container that positions one block
 * inside its margins. A node is wrapped in a block, the block is paired with a container, and
 * doLayout then writes the block's rect and fits the wrapped node into it. Margins are fractions
 * of the container's size, so they must be set before doLayout runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Ptr.h"
#include "engine/scene/Node.h"
#include "support/LayoutFixture.h"
#include "ui/BlockLayout.h"
#include "ui/NodeGeometry.h"

namespace {

// Plain nodes of chosen sizes in an autorelease pool.
using BlockLayoutTest = LayoutFixture;

TEST_F(BlockLayoutTest, BlockStartsAsTheNodesRectangle) {
    eng::Node* node = makeNode(40, 20);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    node->setScale(2);
    layout::BlockNode* block = layout::BlockNode::createWithNode(node);
    ASSERT_NE(block, nullptr);
    // Scale 2 makes the 40 × 20 node cover 80 × 40; with a centred anchor at (100, 100) its corner
    // is (100 − 40, 100 − 20).
    EXPECT_EQ(block->rect, eng::Rect(60, 80, 80, 40));
    EXPECT_EQ(layout::BlockNode::createWithNode(nullptr), nullptr);
}

TEST_F(BlockLayoutTest, ContainerBlockFitsAndCentresWithinMargins) {
    eng::Node* container = makeNode(300, 300);
    eng::Node* text = makeNode(400, 100);
    text->setAnchorPoint({0.5f, 0.5f});
    container->addChild(text);
    layout::BlockNode* block = layout::BlockNode::createWithNode(text);
    layout::BlockContainerNode* outer =
        layout::BlockContainerNode::createWithContainerAndBlock(container, block);
    ASSERT_NE(outer, nullptr);
    outer->setRelativeMargins(0.05f);
    outer->doLayout();

    // Each side margin is 0.05 · 300 = 15, which leaves 270 of width; the height of 100 already
    // fits and is centred at (300 − 100) / 2.
    EXPECT_FLOAT_EQ(block->rect.origin.x, 15);
    EXPECT_FLOAT_EQ(block->rect.origin.y, 100);
    EXPECT_FLOAT_EQ(block->rect.size.width, 270);
    EXPECT_FLOAT_EQ(block->rect.size.height, 100);
    // The node is shrunk to 270 wide (67.5 high), anchored at its corner and centred in the block.
    EXPECT_FLOAT_EQ(text->getScale(), 270.0f / 400);
    EXPECT_EQ(text->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(text->getPositionX(), 15);
    EXPECT_FLOAT_EQ(text->getPositionY(), 100 + (100 - 67.5f) / 2);
}

TEST_F(BlockLayoutTest, MarginsBeyondTheContainerLeaveNoRoom) {
    eng::Node* container = makeNode(200, 100);
    layout::BlockNode* block = layout::BlockNode::createWithNode(makeNode(50, 50));
    layout::BlockContainerNode* outer =
        layout::BlockContainerNode::createWithContainerAndBlock(container, block);
    outer->marginLeft = 0.7f;
    outer->marginRight = 0.6f;
    outer->doLayout();
    // The margins take 140 + 120 of 200, so the width stops at 0 instead of becoming −60.
    EXPECT_EQ(block->rect.size.width, 0);
    EXPECT_FLOAT_EQ(block->rect.origin.x, 140);
    EXPECT_EQ(block->rect.size.height, 50);
}

}  // namespace
