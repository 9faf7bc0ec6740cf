#pragma once

#include "engine/core/Types.h"

namespace eng {
class Node;
}

// Measuring and shrinking nodes. Unless said otherwise, results are in the parent's space.

// The centre of the content, in the node's own space.
[[nodiscard]] eng::Vec2 center(const eng::Node* node);
// Content size times the node's x and y scale.
[[nodiscard]] eng::Size scaledSize(const eng::Node* node);
// The lower left corner of the node's scaled content rectangle.
[[nodiscard]] eng::Vec2 leftBottomCorner(const eng::Node* node);
// The size of the smallest rectangle holding (0, 0) and every child's scaled rectangle, in the
// node's own space.
[[nodiscard]] eng::Size computeChildrenSize(const eng::Node* node);

// Shrinks the node (both axes alike) so that it is at most `maxWidth` wide; never enlarges.
// Limits below 0.01 are ignored.
void scaleNode(eng::Node* node, float maxWidth);
// Shrinks the node (both axes alike) into maxWidth × maxHeight; never enlarges.
void scaleNodeFull(eng::Node* node, float maxWidth, float maxHeight);
void scaleNodeFull(eng::Node* node, const eng::Size& maxSize);
// Scales the node (both axes alike) to the largest size that fits maxWidth × maxHeight, but
// not beyond `maxScale`: it may shrink or enlarge.
void fitNode(eng::Node* node, float maxWidth, float maxHeight, float maxScale);

// Where `node` stands (its position) in the space of `other`'s parent, so that `other` can be
// moved onto it when the two have different parents. With no parents, the position itself.
[[nodiscard]] eng::Vec2 positionInParentOf(const eng::Node* node, const eng::Node* other);
