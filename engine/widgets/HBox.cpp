/*
 * Places child widgets in a row by moving their bounding boxes, putting the work off until the
 * next visit through a dirty flag that the setters raise.
 */
#include "engine/widgets/HBox.h"

namespace eng {

HBox* HBox::create() {
    return createAutoreleased(new HBox, [](HBox* box) { return box->init(); });
}

HBox* HBox::create(const Size& size) {
    HBox* box = create();
    if (box) box->setContentSize(size);
    return box;
}

bool HBox::init() { return Widget::init(); }

void HBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    layoutDirty_ = true;
}

void HBox::setSpacing(float spacing) {
    spacing_ = spacing;
    layoutDirty_ = true;
}

void HBox::setGravity(Gravity gravity) {
    gravity_ = gravity;
    layoutDirty_ = true;
}

// In a box 100 high, a child 40 high gets y = 30 when centred, 60 at the top and 0 at the bottom.
// The child moves by the offset between its box and the target, so its anchor need not be known.
void HBox::forceDoLayout() {
    layoutDirty_ = false;
    float height = getContentSize().height;
    float x = 0;
    for (const Ptr<Node>& child : getChildren()) {
        if (!dynamic_cast<Widget*>(child.get())) continue;
        Rect box = child->getBoundingBox();
        float y = (height - box.size.height) / 2;
        if (gravity_ == Gravity::TOP) y = height - box.size.height;
        if (gravity_ == Gravity::BOTTOM) y = 0;
        child->setPosition(child->getPosition() + (Vec2(x, y) - box.origin));
        x += box.size.width + spacing_;
    }
}

void HBox::visit(RenderContext& context, const AffineTransform& parentTransform) {
    // A hidden box keeps its flag and is laid out on the first visit after it is shown.
    if (layoutDirty_ && isVisible()) forceDoLayout();
    Widget::visit(context, parentTransform);
}

}  // namespace eng
