#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/events/Touch.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/Widget.h"

namespace eng {

// A window onto a larger inner container that the finger drags. The inner container's lower
// left corner sits at its position in the view's space: vertically it ranges from
// (view height − inner height) (top of the content shown) to 0 (bottom shown), horizontally from
// 0 (left shown) to (view width − inner width). Touches on children are shared: a tap reaches
// the child, a move beyond the drag threshold becomes a drag of the content. A fling continues
// with decelerating inertia; with bounce the content can be pulled past an end (with
// resistance) and springs back, otherwise it stops hard at the ends. Children outside the view
// are neither drawn nor touchable: a child whose bounding box, with its descendants', misses the
// view is skipped when drawing. Children added to the view go into the inner container.
class ScrollView : public Widget {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        AUTOSCROLL_ENDED,
    };
    using ScrollCallback = std::function<void(Object* sender, EventType type)>;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    virtual void setDirection(Direction direction);
    [[nodiscard]] Direction getDirection() const { return direction_; }
    // The view's size; the inner container is never smaller.
    void setContentSize(const Size& size) override;

    [[nodiscard]] Node* getInnerContainer() const { return inner_.get(); }
    // At least the view's size. The content's top (and left) edge keeps its place in the view,
    // then the position is brought back inside the bounds.
    void setInnerContainerSize(const Size& size);
    [[nodiscard]] const Size& getInnerContainerSize() const;
    // Moves the content there at once, without clamping (a scroll event follows).
    void setInnerContainerPosition(const Vec2& position);
    [[nodiscard]] const Vec2& getInnerContainerPosition() const;

    // Children added to a scroll view go into its inner container.
    using Widget::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    // Moves at once (stopping any automatic scrolling). Percentages run from 0 (top / left) to
    // 100 (bottom / right).
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Moves over `seconds`; attenuated motion slows down towards the end, otherwise it is even.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    // Ends a fling, a programmed scroll or a spring-back where the content is now.
    void stopAutoScroll();
    [[nodiscard]] bool isAutoScrolling() const { return autoScroll_.active; }
    [[nodiscard]] bool isScrolling() const { return dragging_; }

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    [[nodiscard]] bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    [[nodiscard]] bool isInertiaScrollEnabled() const { return inertia_; }
    // How far (design points) a finger must move before a touch becomes a drag.
    void setDragThreshold(float points) { dragThreshold_ = points; }
    [[nodiscard]] float getDragThreshold() const { return dragThreshold_; }

    // Scroll bars: one per scrolling axis.
    void setScrollBarEnabled(bool enabled);
    [[nodiscard]] bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarWidth(float width);
    void setScrollBarColor(const Color3B& color);
    void setScrollBarOpacity(std::uint8_t opacity);
    // x: gap between the bar and the view's right (or bottom) edge; y: gap between the bar's
    // track and the corners.
    void setScrollBarPositionFromCorner(const Vec2& position);
    void setScrollBarAutoHideEnabled(bool enabled);
    void setScrollBarAutoHideTime(float seconds);
    [[nodiscard]] ScrollBar* getVerticalScrollBar() const { return verticalBar_.get(); }
    [[nodiscard]] ScrollBar* getHorizontalScrollBar() const { return horizontalBar_.get(); }

    // Every movement of the content is reported (SCROLLING, then any end reached); a spring-back
    // reports the end it starts from; a fling, programmed scroll or spring-back that runs to its
    // end reports AUTOSCROLL_ENDED.
    void addEventListener(ScrollCallback callback);

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    [[nodiscard]] bool isClippingContainer() const override { return true; }
    // Updates run only while the view moves, is touched, fades its bars or has to spring back:
    // a still view costs no frame.
    void onEnter() override;
    // Lets go of a touch in progress and stops automatic scrolling.
    void onExit() override;
    void update(float dt) override;
    void visit(RenderContext& context, const AffineTransform& parentTransform) override;

    // Drag distance beyond which a touch on a child scrolls instead of tapping.
    static constexpr float kDefaultDragThreshold = 10;

  protected:
    ScrollView() = default;
    // Every scroll event passes here first; subclasses may react before the listeners.
    virtual void onScrollEvent(EventType type);
    // Brings the layout up to date before anything measures the content (lists lay out lazily).
    virtual void refreshLayout() {}
    // Starts the per-frame updates until the view is still again.
    void wakeUpdates();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    void addProtectedChild(Node* child, int localZOrder);
    // Whether this is the touch the view follows (a second finger is not).
    [[nodiscard]] bool isFollowing(const Touch* touch) const {
        return touching_ && touch->getId() == touchId_;
    }

  private:
    struct AutoScroll {
        enum class Kind { Programmed, Inertia, Overshoot, BounceBack };
        bool active = false;
        Kind kind = Kind::Programmed;
        Vec2 start;
        Vec2 target;
        float duration = 0;
        float elapsed = 0;
        bool attenuated = true;
    };
    struct Sample {
        float time;
        Vec2 location;
    };

    [[nodiscard]] bool scrollsVertically() const;
    [[nodiscard]] bool scrollsHorizontally() const;
    // The lowest positions (the top of the content shown / its right end shown).
    [[nodiscard]] float minY() const;
    [[nodiscard]] float minX() const;
    [[nodiscard]] Vec2 clampToBounds(const Vec2& position) const;
    [[nodiscard]] Vec2 overscroll() const;
    [[nodiscard]] Vec2 positionForPercent(const Vec2& percent) const;
    [[nodiscard]] Vec2 restrictToDirection(const Vec2& delta) const;

    // The one place the content moves: events, scroll bars (shown unless the move only keeps
    // the content's top in place while its size changes).
    void moveContentTo(const Vec2& position, bool showBars = true);
    void reportEdgesReached(const Vec2& before);
    void dispatchScrollEvent(EventType type);
    void layoutScrollBars();
    void showScrollBars();
    void jumpTo(const Vec2& position);
    void startAutoScroll(AutoScroll::Kind kind, const Vec2& target, float seconds, bool attenuated);
    void finishAutoScroll();
    void stepAutoScroll(float dt);
    bool startBounceBackIfNeeded();
    // Nothing moves, fades or waits for a spring-back.
    [[nodiscard]] bool isStill() const;
    void divertFlingAtEdge(const Vec2& position, const Vec2& velocity);
    // Where a drag of `step` takes a coordinate that may run from `low` to 0, with bounce.
    [[nodiscard]] static float pulled(float position, float step, float low, float viewLength);

    // Touches, on the view itself or seen through a child.
    void handlePress(Widget* sender, Touch* touch);
    void handleMove(Widget* sender, Touch* touch);
    void handleRelease(Touch* touch);
    void dragBy(const Vec2& delta);
    [[nodiscard]] Vec2 releaseVelocity() const;
    void startInertia(const Vec2& velocity);

    Ptr<Node> inner_;
    Ptr<ScrollBar> verticalBar_;
    Ptr<ScrollBar> horizontalBar_;
    std::vector<ScrollCallback> scrollCallbacks_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool inertia_ = true;
    bool scrollBarEnabled_ = true;
    float dragThreshold_ = kDefaultDragThreshold;
    AutoScroll autoScroll_;
    bool touching_ = false;
    bool dragging_ = false;
    int touchId_ = -1;
    std::vector<Sample> samples_;
    float clock_ = 0;  // seconds of updates, for the fling speed
};

}  // namespace eng
