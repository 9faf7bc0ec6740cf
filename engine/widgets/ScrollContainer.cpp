#include "engine/widgets/ScrollContainer.h"

#include "engine/core/Object.h"

namespace eng {

ScrollContainer* ScrollContainer::create() {
    return createAutoreleased(new ScrollContainer, [](ScrollContainer* c) { return c->init(); });
}

bool ScrollContainer::init() {
    if (!Node::init()) return false;
    setWatchesChildGeometry(true);
    return true;
}

void ScrollContainer::visit(RenderContext& context, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    const auto& children = getChildren();
    const Node* view = getParent();
    if (!view) {
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->isVisible()) children[i]->visit(context, transform);
        return;
    }
    // The view's rectangle in this node's space.
    const Size& size = view->getContentSize();
    Rect shown =
        getNodeToParentTransform().inverse().applyToRect(Rect(0, 0, size.width, size.height));
    // A copy: drawing a child may report changes to the index.
    drawn_ = index_.childrenMeeting(*this, shown);
    // By index, as Node::visit does: a stale iterator must never be followed.
    for (std::size_t i : drawn_) {
        if (i >= children.size()) break;
        Node* child = children[i].get();
        if (child->isVisible()) child->visit(context, transform);
    }
}

}  // namespace eng
