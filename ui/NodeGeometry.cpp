/*
 * Works out node rectangles from content size, scale, anchor and position, and sets scales that
 * fit nodes into limits. Rotation is not taken into account. The fitting functions compute from
 * the unscaled content size, so the scale they set replaces an earlier one instead of multiplying
 * it.
 */
#include "ui/NodeGeometry.h"

#include <algorithm>

#include "engine/scene/Node.h"

eng::Vec2 center(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

eng::Size scaledSize(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

// A node at (100, 50) with anchor (0.5, 0.5), content 80 × 40 and scale 0.5 measures 40 × 20, so
// its corner is (80, 40).
eng::Vec2 leftBottomCorner(const eng::Node* node) {
    eng::Size size = scaledSize(node);
    const eng::Vec2& anchor = node->getAnchorPoint();
    const eng::Vec2& position = node->getPosition();
    return {position.x - anchor.x * size.width, position.y - anchor.y * size.height};
}

eng::Size computeChildrenSize(const eng::Node* node) {
    eng::Rect bounds;  // starts as the point (0, 0), which the result always holds
    for (const auto& child : node->getChildren())
        bounds = bounds.unionWith(eng::Rect(leftBottomCorner(child), scaledSize(child)));
    return bounds.size;
}

void scaleNode(eng::Node* node, float maxWidth) {
    if (!node || maxWidth < 0.01f) return;
    float width = node->getContentSize().width;
    // A width of 200 with a limit of 150 gives scale 0.75. A node whose content fits keeps the
    // scale it had. The division is sound because the width here exceeds a limit of at least 0.01.
    if (maxWidth < width) node->setScale(maxWidth / width);
}

namespace {

// The preconditions shared by the box scalings: a node with a real size and usable limits.
bool canScaleInto(const eng::Node* node, float maxWidth, float maxHeight) {
    if (!node || maxWidth < 0 || maxHeight < 0) return false;
    const eng::Size& size = node->getContentSize();
    // Both sides are divisors in the callers, so an empty node is refused; a limit of 0 is
    // accepted and gives scale 0.
    return size.width > 0 && size.height > 0;
}

}  // namespace

void scaleNodeFull(eng::Node* node, float maxWidth, float maxHeight) {
    if (!canScaleInto(node, maxWidth, maxHeight)) return;
    const eng::Size& size = node->getContentSize();
    // The smaller ratio satisfies both limits: 200 × 100 into 100 × 80 gives min(0.5, 0.8) = 0.5,
    // hence 100 × 50.
    if (maxWidth < size.width || maxHeight < size.height)
        node->setScale(std::min(maxWidth / size.width, maxHeight / size.height));
}

void scaleNodeFull(eng::Node* node, const eng::Size& maxSize) {
    scaleNodeFull(node, maxSize.width, maxSize.height);
}

void fitNode(eng::Node* node, float maxWidth, float maxHeight, float maxScale) {
    if (!canScaleInto(node, maxWidth, maxHeight) || maxScale < 0) return;
    const eng::Size& size = node->getContentSize();
    // Content of 50 × 20 in a box of 200 × 100 with maxScale 3 gives min(4, 5, 3) = 3.
    node->setScale(std::min({maxWidth / size.width, maxHeight / size.height, maxScale}));
}

eng::Vec2 positionInParentOf(const eng::Node* node, const eng::Node* other) {
    const eng::Node* from = node->getParent();
    const eng::Node* to = other->getParent();
    // Both nodes must be non-null. With a shared parent the position is already in the right
    // space; otherwise it goes through world space.
    if (!from || !to || from == to) return node->getPosition();
    return to->convertToNodeSpace(from->convertToWorldSpace(node->getPosition()));
}
