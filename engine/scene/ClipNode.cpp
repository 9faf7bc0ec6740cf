/*
 * Wraps the normal visit of a node and its children in a clip rectangle of the content size, or
 * leaves it out when clipping is off.
 */
#include "engine/scene/ClipNode.h"

#include "engine/render/RenderContext.h"

namespace eng {

ClipNode* ClipNode::create() {
    return createAutoreleased(new ClipNode, [](ClipNode* n) { return n->init(); });
}

void ClipNode::visit(RenderContext& context, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!clippingEnabled_) {
        Node::visit(context, parentTransform);
        return;
    }
    const Size& size = getContentSize();
    // Node::visit takes the parent's transform, but this rectangle is in the node's own space and
    // needs both.
    context.pushClip(Rect(0, 0, size.width, size.height),
                     parentTransform * getNodeToParentTransform());
    Node::visit(context, parentTransform);
    context.popClip();
}

}  // namespace eng
