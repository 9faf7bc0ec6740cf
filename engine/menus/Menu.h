#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/scene/Scene.h"

namespace eng {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// A container of menu items that tracks one touch at a time: the touch going down picks the
// enabled visible item under it (the top one) and selects it, moving re-selects the item under
// the touch, lifting unselects and activates the selected item, cancelling only unselects. A
// touch that went down on an item is swallowed. Created at the centre of the visible area, so
// that items at (0, 0) sit in the middle of the screen.
class Menu : public Layer {
  public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void addChild(Node* child, int localZOrder) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;

    // Stacks the items top to bottom (left to right) around the menu's origin, `padding` points
    // apart, using their scaled sizes.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] MenuItem* getSelectedItem() const { return selectedItem_; }
    // What a tap on `item` does (select, unselect, activate), for the keyboard; nothing while a
    // finger is down on the menu or when the menu or the item is off. Whether it activated.
    bool activateItem(MenuItem* item);
    // The same through the item's own menu, which must be shown; false for an item outside a menu.
    static bool pressItem(MenuItem* item);

    void onEnter() override;
    void onExit() override;

  protected:
    Menu() = default;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    [[nodiscard]] MenuItem* itemForTouch(const Touch* touch) const;

    Ptr<EventListenerTouchOneByOne> listener_;
    Ptr<MenuItem> selectedItem_;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace eng
