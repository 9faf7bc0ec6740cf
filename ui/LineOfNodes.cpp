#include "ui/LineOfNodes.h"

#include <algorithm>

#include "ui/NodeGeometry.h"

LineOfNodes::LineOfNodes(const std::vector<eng::Node*>& nodes) {
    for (eng::Node* node : nodes) addNode(node);
}

void LineOfNodes::addNode(eng::Node* node) {
    if (!node) return;
    nodes_.emplace_back(node);
    offsets_.emplace_back(size_.width, 0);
    node->setPosition(offsets_.back());
    eng::Size nodeSize = scaledSize(node);
    size_ = {size_.width + nodeSize.width, std::max(size_.height, nodeSize.height)};
}

void LineOfNodes::addToNode(eng::Node* parent, const eng::Vec2& origin) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        eng::Node* node = nodes_[i].get();
        // The offset kept at addNode, not the node's position: a node may sit twice on a line.
        const eng::Vec2& at = offsets_[i];
        node->setPosition(at.x + origin.x, origin.y + size_.height * 0.5f + at.y);
        // The same caller node named twice ends up where it was placed last.
        if (node->getParent()) node->removeFromParent(false);
        parent->addChild(node);
    }
}

void LineOfNodes::clear() {
    nodes_.clear();
    offsets_.clear();
    size_ = {};
}
