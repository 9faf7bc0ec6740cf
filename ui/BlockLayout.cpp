/*
 * Fits scene nodes into rectangles in two stages. A container block cuts down and centres the
 * rectangle of the block it holds, then runs that block's own layout, which for a node block
 * scales and positions the node. Both factories refuse null arguments.
 */
#include "ui/BlockLayout.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "ui/NodeGeometry.h"

namespace layout {

BlockNode* BlockNode::createWithNode(eng::Node* node) {
    return eng::createAutoreleased(new BlockNode, [node](BlockNode* block) {
        if (!node) return false;
        block->node = node;
        block->rect = eng::Rect(leftBottomCorner(node), scaledSize(node));
        return true;
    });
}

void BlockNode::doLayout() {
    scaleNodeFull(node, rect.size.width, rect.size.height);
    node->setAnchorPoint({0, 0});
    // Measured again after scaling, since the node may not fill the rectangle; half the remainder
    // on each axis centres it.
    eng::Size size = scaledSize(node);
    node->setPosition(rect.origin.x + (rect.size.width - size.width) / 2,
                      rect.origin.y + (rect.size.height - size.height) / 2);
}

BlockContainerNode* BlockContainerNode::createWithContainerAndBlock(eng::Node* container,
                                                                    BlockBase* block) {
    return eng::createAutoreleased(new BlockContainerNode, [=](BlockContainerNode* self) {
        if (!container || !block) return false;
        self->container = container;
        self->block = block;
        return true;
    });
}

void BlockContainerNode::setRelativeMargins(float margin) {
    marginLeft = marginRight = marginTop = marginBottom = margin;
}

void BlockContainerNode::doLayout() {
    const eng::Size& size = container->getContentSize();
    float availableWidth = std::max(0.0f, (1 - marginLeft - marginRight) * size.width);
    float availableHeight = std::max(0.0f, (1 - marginTop - marginBottom) * size.height);
    eng::Rect& inner = block->rect;
    // The cut overwrites the block's rectangle, so a later layout in a larger container does not
    // grow it back.
    inner.size.width = std::min(inner.size.width, availableWidth);
    inner.size.height = std::min(inner.size.height, availableHeight);
    // At width 200 with margins of 0.1, 160 is available, so a rectangle 100 wide starts at 30 +
    // 20 = 50.
    inner.origin.x = (availableWidth - inner.size.width) / 2 + marginLeft * size.width;
    inner.origin.y = (availableHeight - inner.size.height) / 2 + marginBottom * size.height;
    block->doLayout();
}

}  // namespace layout
