/*
 * Keeps an ordered list of items beside the scroll view's own children, places them in the inner
 * container and turns touches into selection events. Changes to items, margin, gravity, direction
 * or size just mark the layout as out of date, and doLayout does the work later, once for many
 * changes. Inserting and removing also shift the selected index so that it stays with its item.
 * Touches pass through the scroll view first, because whether it follows the touch and leaves the
 * highlight on decides what counts as a tap.
 */
#include "engine/widgets/ListView.h"

#include <algorithm>
#include <cstdio>

namespace eng {

ListView* ListView::create() {
    return createAutoreleased(new ListView, [](ListView* list) { return list->init(); });
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    ScrollView::setDirection(Direction::VERTICAL);
    return true;
}

void ListView::setDirection(Direction direction) {
    if (direction != Direction::VERTICAL && direction != Direction::HORIZONTAL) {
        std::fprintf(stderr, "ListView: only vertical and horizontal lists exist\n");
        return;
    }
    ScrollView::setDirection(direction);
    requestDoLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    requestDoLayout();
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<int>(items_.size()));
}

// A null item, or one already in the list, is ignored without a message. A negative index inserts
// at the front.
void ListView::insertCustomItem(Widget* item, int index) {
    if (!item || getIndex(item) >= 0) return;
    if (item->getParent()) {
        std::fprintf(stderr, "ListView: the item already has a parent\n");
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    items_.insert(items_.begin() + index, item);
    // With item 2 selected, an insertion at 0, 1 or 2 makes it item 3; one at 3 leaves it alone.
    if (selectedIndex_ >= index) ++selectedIndex_;
    addChild(item);
    requestDoLayout();
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (!item) return;
    // Has to come before the erasing and removeChild, which give up the list's hold on the item
    // while the raw pointer is still in use.
    item->retain();
    item->autorelease();
    if (pressedItem_.get() == item) pressedItem_.reset();
    // Removing the selected item leaves no selection. With item 3 selected, removing item 1 makes
    // it item 2.
    if (selectedIndex_ == index)
        selectedIndex_ = -1;
    else if (selectedIndex_ > index)
        --selectedIndex_;
    items_.erase(items_.begin() + index);
    removeChild(item);
    requestDoLayout();
}

// On an empty list this passes -1, for which getItem answers null, so nothing happens.
void ListView::removeLastItem() { removeItem(static_cast<int>(items_.size()) - 1); }

void ListView::removeAllItems() {
    while (!items_.empty()) removeLastItem();
}

Widget* ListView::getItem(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

int ListView::getIndex(const Widget* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    requestDoLayout();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    requestDoLayout();
}

void ListView::setItemLayout(ItemLayout layout) {
    itemLayout_ = layout;
    requestDoLayout();
}

void ListView::doLayout() {
    if (layoutDirty_) forceDoLayout();
}

void ListView::forceDoLayout() {
    // Cleared before the placing, so a request made during it is kept for another layout.
    layoutDirty_ = false;
    if (itemLayout_ == ItemLayout::ABSOLUTE)
        layOutAbsolute();
    else
        layOutStacked();
}

// Shifting by the distance between the corners works for whatever anchor or scale the node has. A
// box at (10, 20) sent to (0, 50) moves the position by (-10, 30).
void ListView::placeBoundingBox(Node* node, const Vec2& corner) {
    Rect box = node->getBoundingBox();
    node->setPosition(node->getPosition() + (corner - box.origin));
}

// Measures everything first, because a column is filled from the top down and needs the full
// height to start. Heights 40 and 60 with a margin of 10 give 110; in a container of that height
// the first item's lower edge lands at 70 and the second's at 0.
void ListView::layOutStacked() {
    bool vertical = getDirection() == Direction::VERTICAL;
    float total = 0;
    for (const Ptr<Widget>& item : items_) {
        Size size = item->getBoundingBox().size;
        total += vertical ? size.height : size.width;
    }
    if (items_.size() > 1) total += margin_ * static_cast<float>(items_.size() - 1);
    const Size& view = getContentSize();
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    // Read back instead of using the total: if the container is taller than the items, the column
    // still starts at its top.
    const Size& inner = getInnerContainerSize();

    float cursor = vertical ? inner.height : 0;  // top edge of the next item / left edge
    for (const Ptr<Widget>& item : items_) {
        Size size = item->getBoundingBox().size;
        Vec2 corner;
        if (vertical) {
            cursor -= size.height;
            float x = (inner.width - size.width) / 2;
            if (gravity_ == Gravity::LEFT) x = 0;
            if (gravity_ == Gravity::RIGHT) x = inner.width - size.width;
            corner = {x, cursor};
            cursor -= margin_;
        } else {
            float y = (inner.height - size.height) / 2;
            if (gravity_ == Gravity::BOTTOM) y = 0;
            if (gravity_ == Gravity::TOP) y = inner.height - size.height;
            corner = {cursor, y};
            cursor += size.width + margin_;
        }
        placeBoundingBox(item, corner);
    }
}

// The right and top edges alone count, so parts of an item at negative coordinates do not enlarge
// the container.
void ListView::layOutAbsolute() {
    Size extent;
    for (const Ptr<Widget>& item : items_) {
        Rect box = item->getBoundingBox();
        extent.width = std::max(extent.width, box.maxX());
        extent.height = std::max(extent.height, box.maxY());
    }
    setInnerContainerSize(extent);
}

// Climbs from the touched widget to the direct child of the inner container, so a touch on a
// button deep inside an item finds that item. A direct child that was not added as an item gives
// null.
Widget* ListView::itemHolding(Widget* widget) const {
    const Node* inner = getInnerContainer();
    for (Node* node = widget; node; node = node->getParent()) {
        if (node->getParent() != inner) continue;
        auto* item = dynamic_cast<Widget*>(node);
        return item && getIndex(item) >= 0 ? item : nullptr;
    }
    return nullptr;
}

// An empty callback is dropped here, since calling one would throw during the dispatch.
void ListView::addEventListener(SelectionCallback callback) {
    if (callback) selectionCallbacks_.push_back(std::move(callback));
}

void ListView::dispatchSelection(EventType type) {
    // Keeps the list alive should a listener release it while the loop still passes it on.
    Ptr<ListView> self(this);
    std::vector<SelectionCallback> callbacks = selectionCallbacks_;  // a listener may add another
    for (const SelectionCallback& callback : callbacks) callback(this, type);
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Before the scroll view lets go of the touch at its end.
    bool followed = isFollowing(touch);
    ScrollView::interceptTouchEvent(type, sender, touch);
    // At the start it is the other way round: the scroll view takes up the touch in the call
    // above, so the answer must be read after it.
    if (type == TouchEventType::BEGAN) followed = isFollowing(touch);
    if (!isTouchEnabled() || !followed || type == TouchEventType::MOVED) return;
    if (type == TouchEventType::CANCELED) {
        pressedItem_.reset();
        return;
    }
    Widget* item = itemHolding(sender);
    // The scroll view has already taken the highlight away when the touch became a drag.
    bool tap = item && sender->isHighlighted();
    if (type == TouchEventType::BEGAN) {
        pressedItem_ = tap ? item : nullptr;
        if (!tap) return;
        // Set before the listeners run, so they can read getCurSelectedIndex.
        selectedIndex_ = getIndex(item);
        dispatchSelection(EventType::ON_SELECTED_ITEM_START);
        return;
    }
    // Both conditions matter: the highlight is gone after a drag, and the item must be the one
    // pressed at the start. An item removed in between has cleared pressedItem_ and so is not
    // selected.
    bool selected = tap && item == pressedItem_.get();
    pressedItem_.reset();
    if (selected) {
        selectedIndex_ = getIndex(item);
        dispatchSelection(EventType::ON_SELECTED_ITEM_END);
    }
}

}  // namespace eng
