#include "engine/menus/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleased(
        new MenuItem, [&](MenuItem* item) { return item->initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Ptr<MenuItem> keep = this;  // the callback may remove the item or its menu
    // Runs a copy, since the callback may call setCallback on this item and would otherwise
    // replace the function while it is executing.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    noteVisualChange();  // a focus ring on it dims or brightens
}

}  // namespace eng
