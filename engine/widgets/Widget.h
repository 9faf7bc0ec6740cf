#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

namespace eng {

class Event;
class Touch;

// The base of the touchable widgets: a node with a size that can take touches, knows whether
// the finger is still over it (highlighted), can paint a solid background, and hands its
// touches to the widgets it sits in so that a scrolling container can take a drag over from a
// child while a tap still reaches the child.
class Widget : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Object* sender, TouchEventType type)>;
    enum class BackGroundColorType { NONE, SOLID };

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // A touch-enabled widget claims the touches that begin on it (and inside every clipping
    // container it sits in) and swallows them unless told otherwise.
    virtual void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    [[nodiscard]] bool isSwallowTouches() const { return swallowTouches_; }
    // Whether this widget's touches are also shown to the widgets it sits in (on by default).
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }
    [[nodiscard]] bool isPropagateTouchEvents() const { return propagateTouches_; }
    // A disabled widget ignores touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // Called with every phase of a claimed touch. ENDED means the finger was lifted over the
    // widget while it was still highlighted; otherwise the touch ends as CANCELED.
    void addTouchEventListener(TouchCallback callback);

    // True while the finger that touched the widget is over it and no container has taken the
    // touch over as a drag.
    [[nodiscard]] bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // Whether the point is inside every clipping container above the widget.
    [[nodiscard]] bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The nearest ancestor that is a widget, or null.
    [[nodiscard]] Widget* getWidgetParent() const;

    [[nodiscard]] const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    [[nodiscard]] const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    [[nodiscard]] const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // A container sees the touches of the widgets inside it (before their own callbacks run);
    // the default hands them further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // A solid background over the content size, drawn below every child (below those of
    // negative z-order too).
    void setBackGroundColorType(BackGroundColorType type) {
        backGroundType_ = type;
        noteVisualChange();
    }
    [[nodiscard]] BackGroundColorType getBackGroundColorType() const { return backGroundType_; }
    void setBackGroundColor(const Color3B& color) {
        backGroundColor_ = color;
        noteVisualChange();
    }
    [[nodiscard]] const Color3B& getBackGroundColor() const { return backGroundColor_; }
    void setBackGroundColorOpacity(std::uint8_t opacity) {
        backGroundOpacity_ = opacity;
        noteVisualChange();
    }
    [[nodiscard]] std::uint8_t getBackGroundColorOpacity() const { return backGroundOpacity_; }

    void visit(RenderContext& context, const AffineTransform& parentTransform) override;
    // A widget that leaves the scene mid-touch never hears the touch end: it lets go of it.
    void onExit() override;

    // Containers whose children outside their rectangle are hidden (and cannot be touched).
    [[nodiscard]] virtual bool isClippingContainer() const { return false; }

  protected:
    Widget() = default;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // After the highlight changed.
    virtual void onPressStateChanged() {}

    // Shows the touch to the widget parent when propagation is on.
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void notifyTouch(TouchEventType type);
    // Takes the highlight away for the rest of the current touch (a container took it over).
    void loseTouchFocus();
    friend class ScrollView;

  private:
    [[nodiscard]] bool isShownOnScreen() const;

    Ptr<EventListenerTouchOneByOne> touchListener_;
    std::vector<TouchCallback> touchCallbacks_;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouches_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool focusLost_ = false;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    BackGroundColorType backGroundType_ = BackGroundColorType::NONE;
    Color3B backGroundColor_ = Color3B::WHITE;
    std::uint8_t backGroundOpacity_ = 255;
};

}  // namespace eng
