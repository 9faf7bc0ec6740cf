/*
 * Turns one touch at a time into the selection and activation of a menu item, and lets the
 * keyboard press an item by the same steps. initWithArray() registers a listener whose four
 * callbacks share tracking_, true while an accepted touch is followed, and selectedItem_, which
 * may become null meanwhile. The begin must come first, as the other three callbacks do nothing
 * while tracking_ is false. addChild() keeps the children to menu items, which itemForTouch()
 * relies on.
 */
#include "engine/menus/Menu.h"

#include <algorithm>
#include <cstdio>

#include "engine/events/EventDispatcher.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Stage.h"

namespace eng {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(items); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased(new Menu, [&](Menu* menu) { return menu->initWithArray(items); });
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Stage& stage = Stage::instance();
    Size visible = stage.getVisibleSize();
    Vec2 origin = stage.getVisibleOrigin();
    setAnchorPoint({0, 0});
    setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    int z = 0;
    // The z order rises with the list, so a later item is drawn over an earlier one and
    // itemForTouch() tries it first.
    for (MenuItem* item : items) addChild(item, z++);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    stage.getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Menu::addChild(Node* child, int localZOrder) {
    if (!dynamic_cast<MenuItem*>(child)) {
        std::fprintf(stderr, "Menu: only menu items can be added\n");
        return;
    }
    Layer::addChild(child, localZOrder);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Without this an item removed under the finger could still be activated when the finger
    // lifts. With tracking_ off, the rest of that touch does nothing.
    if (child && child == selectedItem_.get()) {
        selectedItem_ = nullptr;
        tracking_ = false;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVertically(float padding) {
    const auto& items = getChildren();
    // Starting at -padding cancels the gap after the last item. Two items 40 high with padding 5
    // give a total of 85 and centres at 22.5 and -22.5.
    float total = -padding;
    for (const auto& item : items)
        total += item->getContentSize().height * item->getScaleY() + padding;
    float y = total / 2;
    for (const auto& item : items) {
        float height = item->getContentSize().height * item->getScaleY();
        item->setPosition(0, y - height / 2);
        y -= height + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    const auto& items = getChildren();
    float total = -padding;
    for (const auto& item : items)
        total += item->getContentSize().width * item->getScaleX() + padding;
    // Widths 60 and 100 with padding 10 total 170: x starts at -85 and the centres land at -55 and
    // 35.
    float x = -total / 2;
    for (const auto& item : items) {
        float width = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + width / 2, 0);
        x += width + padding;
    }
}

void Menu::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    noteVisualChange();  // a focus ring on one of its items goes or comes back
}

void Menu::onEnter() {
    Layer::onEnter();
    tracking_ = false;
}

void Menu::onExit() {
    // When the menu leaves in the middle of a touch, the item is unselected now, as the touch's
    // end will find tracking_ false.
    if (tracking_ && selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    tracking_ = false;
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    // The item drawn last is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = static_cast<MenuItem*>(it->get());
        if (item->isVisible() && item->isEnabled() && item->hitTest(touch->getLocation()))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is turned down while the first is tracked.
    if (tracking_ || !enabled_ || !isVisible()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemForTouch(touch);
    // Off all items both are null and nothing happens. Tracking goes on, so sliding back onto an
    // item selects it again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* /*touch*/) {
    if (!tracking_) return;
    tracking_ = false;
    // The state is cleared before activate(), so code run by the item finds the menu idle, and the
    // local Ptr keeps the item alive if that code removes it.
    Ptr<MenuItem> item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    // A menu switched off while the finger was down (its screen is busy) activates nothing.
    if (enabled_) item->activate();
}

bool Menu::activateItem(MenuItem* item) {
    if (!item || item->getParent() != this || tracking_ || !enabled_ || !item->isEnabled())
        return false;
    Ptr<MenuItem> keep = item;
    item->selected();
    item->unselected();
    item->activate();
    return true;
}

bool Menu::pressItem(MenuItem* item) {
    auto* menu = item ? dynamic_cast<Menu*>(item->getParent()) : nullptr;
    if (!menu || !menu->isRunning() || !menu->isVisible() || !item->isVisible()) return false;
    return menu->activateItem(item);
}

void Menu::onTouchCancelled(Touch* /*touch*/) {
    if (!tracking_) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

}  // namespace eng
