#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/scene/Node.h"

namespace eng {
class ColorLayer;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

// The table's scrolling list of rows: a vertical list whose items keep the positions their
// owner gives them, inside a content node that the finger drags (with inertia and a bounce at
// the ends), clipped to the list's rectangle, with a thin scroll bar that hides itself when the
// list rests. It tells its owner about every movement of the content, about touches on items
// and about a tap that selected an item.
class TableView : public eng::Node {
  public:
    enum class ItemTouch { Began, Moved, Ended, Cancelled };

    static TableView* create();
    bool init() override;

    // The visible window; the content is never shorter than it.
    void setContentSize(const eng::Size& size) override;

    // Items are placed by their owner in the content node's space.
    void pushBackCustomItem(eng::Node* item);
    void removeAllItems();
    [[nodiscard]] const std::vector<eng::Ptr<eng::Node>>& getItems() const { return items_; }

    [[nodiscard]] eng::Node* getInnerContainer() const { return container_.get(); }
    void setInnerContainerSize(const eng::Size& size);
    [[nodiscard]] const eng::Size& getInnerContainerSize() const;
    [[nodiscard]] eng::Vec2 getInnerContainerPosition() const;
    // Moves the content at once, wherever that is (the owner clamps).
    void jumpToPosition(const eng::Vec2& position);
    // Shows the top of the content.
    void jumpToTop();
    // Ends a running fling or bounce where it is (then settles inside the bounds at once).
    void stopAutoScroll();

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    void setScrollBarAutoHideTime(float seconds) { scrollBarHideTime_ = seconds; }
    void setScrollBarWidth(float width);
    // Distance of the bar from the right edge and from the top corner.
    void setScrollBarPositionFromCorner(const eng::Vec2& offset);

    // After every movement of the content.
    std::function<void()> onScroll;
    // A touch on an item that accepts touches (the owner decides via itemAcceptsTouches).
    std::function<void(eng::Node* item, ItemTouch phase, eng::Touch* touch)> onItemTouch;
    std::function<bool(eng::Node* item)> itemAcceptsTouches;
    // A tap (no drag) that began and ended on the same item.
    std::function<void(eng::Node* item)> onItemSelected;

    void update(float dt) override;
    void visit(eng::RenderContext& context, const eng::AffineTransform& parentTransform) override;

    // True when the world point falls on the node's content rectangle.
    [[nodiscard]] static bool nodeContainsWorldPoint(const eng::Node* node,
                                                     const eng::Vec2& worldPoint);

    // Drag distance (design points) after which a touch scrolls instead of tapping.
    static constexpr float kDragThreshold = 10;

  private:
    TableView() = default;
    bool touchBegan(eng::Touch* touch);
    void touchMoved(eng::Touch* touch);
    void touchEnded(eng::Touch* touch, bool cancelled);
    [[nodiscard]] eng::Node* itemAt(const eng::Vec2& worldPoint) const;
    // The lowest content y (top of the content shown); the highest is 0.
    [[nodiscard]] float minContentY() const;
    void moveContentTo(float y);
    void updateScrollBar();

    eng::Ptr<eng::Node> container_;
    eng::Ptr<eng::ColorLayer> scrollBar_;
    eng::Ptr<eng::EventListenerTouchOneByOne> listener_;
    std::vector<eng::Ptr<eng::Node>> items_;
    eng::Ptr<eng::Node> touchedItem_;
    bool dragging_ = false;
    bool touching_ = false;
    bool bounce_ = true;
    float velocity_ = 0;
    float scrollBarHideTime_ = 0.5f;
    float scrollBarIdle_ = 0;
    float scrollBarWidth_ = 7;
    eng::Vec2 scrollBarOffset_{8, 7};
};
