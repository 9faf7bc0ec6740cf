#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/widgets/ScrollView.h"

namespace eng {

// A scroll view of items in a column (vertical, the default) or a row (horizontal). Stacked,
// the list places its items one after the other from the top (or the left) with the items'
// margin between them, aligned by the gravity across the list, and sizes the inner container to
// hold them. Absolute, the items keep the positions their owner gives them and the inner
// container only grows to hold them. The layout is brought up to date before the list is drawn,
// touched or scrolled, or at once with forceDoLayout (after an item changed its size, say).
//
// A tap on a touch-enabled item selects it: ON_SELECTED_ITEM_START when the finger comes down
// on it, ON_SELECTED_ITEM_END when it is lifted over the same item without having dragged the
// list. A drag reports the start only.
class ListView : public ScrollView {
  public:
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using SelectionCallback = std::function<void(ListView* sender, EventType type)>;
    // LEFT, RIGHT and CENTER_HORIZONTAL place the items of a vertical list; TOP, BOTTOM and
    // CENTER_VERTICAL those of a horizontal one. A gravity for the other direction centres.
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class ItemLayout { STACKED, ABSOLUTE };

    static ListView* create();
    bool init() override;

    // VERTICAL or HORIZONTAL; the others are refused.
    void setDirection(Direction direction) override;
    void setContentSize(const Size& size) override;

    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, int index);
    // Removed items stay alive to the end of the frame (a touch handler of theirs may be running).
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    [[nodiscard]] Widget* getItem(int index) const;
    [[nodiscard]] const std::vector<Ptr<Widget>>& getItems() const { return items_; }
    // −1 when the widget is not an item.
    [[nodiscard]] int getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    [[nodiscard]] float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    [[nodiscard]] Gravity getGravity() const { return gravity_; }
    void setItemLayout(ItemLayout layout);
    [[nodiscard]] ItemLayout getItemLayout() const { return itemLayout_; }

    // Lays the items out when something changed since the last layout.
    void doLayout();
    void forceDoLayout();
    // Marks the layout as out of date; the next update or drawn frame lays the items out.
    void requestDoLayout() {
        layoutDirty_ = true;
        wakeUpdates();
    }

    // The item of the last selection start, or −1.
    [[nodiscard]] int getCurSelectedIndex() const { return selectedIndex_; }

    using ScrollView::addEventListener;
    void addEventListener(SelectionCallback callback);

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

  protected:
    ListView() = default;
    void refreshLayout() override { doLayout(); }

  private:
    void layOutStacked();
    void layOutAbsolute();
    // Moves a node so that the lower left corner of its bounding box lands on `corner`.
    static void placeBoundingBox(Node* node, const Vec2& corner);
    [[nodiscard]] Widget* itemHolding(Widget* widget) const;
    void dispatchSelection(EventType type);

    std::vector<Ptr<Widget>> items_;
    std::vector<SelectionCallback> selectionCallbacks_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
    ItemLayout itemLayout_ = ItemLayout::STACKED;
    bool layoutDirty_ = true;
    int selectedIndex_ = -1;
    Ptr<Widget> pressedItem_;
};

}  // namespace eng
