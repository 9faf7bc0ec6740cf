/*
 * Turns touches from the event dispatcher into highlight changes and callbacks for a node.
 * Enabling touch registers one listener whose four handlers forward to the virtual onTouch
 * methods; a touch accepted in onTouchBegan then goes on to the move, end or cancel handler. Each
 * handler shows the phase to the enclosing widgets before its own callbacks, so a container can
 * take the highlight away before a lift is judged a tap or a cancel. highlighted_ and focusLost_
 * carry that state from one call to the next.
 */
#include "engine/widgets/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Stage.h"

namespace eng {

Widget* Widget::create() {
    return createAutoreleased(new Widget, [](Widget* widget) { return widget->init(); });
}

bool Widget::init() { return Node::init(); }

Widget::~Widget() {
    // The listener's handlers hold a raw pointer to this widget, so it has to leave the dispatcher
    // before the widget is gone.
    if (touchListener_) Stage::instance().getEventDispatcher()->removeEventListener(touchListener_);
}

void Widget::setTouchEnabled(bool enabled) {
    // Returning when nothing changes keeps a second enable from registering another listener over
    // the first.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    EventDispatcher* dispatcher = Stage::instance().getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(touchListener_);
        touchListener_.reset();
        highlighted_ = false;
        return;
    }
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(swallowTouches_);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // A live listener is updated at once; without one, the stored flag is applied when touch is
    // next enabled.
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

void Widget::addTouchEventListener(TouchCallback callback) {
    if (callback) touchCallbacks_.push_back(std::move(callback));
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        // The walk goes on past the nearest container: a point inside an inner clip but outside an
        // outer one is refused.
        if (widget && widget->isClippingContainer() && !widget->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    return nullptr;
}

bool Widget::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    Widget* parent = getWidgetParent();
    // The sender is passed up unchanged, and the climb stops at the first widget whose own
    // propagateTouches_ is off.
    if (parent && propagateTouches_) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    Widget* parent = getWidgetParent();
    if (parent && propagateTouches_) parent->interceptTouchEvent(type, this, touch);
}

void Widget::notifyTouch(TouchEventType type) {
    // Copied: a callback may add another.
    std::vector<TouchCallback> callbacks = touchCallbacks_;
    for (const TouchCallback& callback : callbacks) callback(this, type);
}

void Widget::loseTouchFocus() {
    focusLost_ = true;
    setHighlighted(false);
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    Vec2 point = touch->getLocation();
    if (!enabled_ || !touchEnabled_ || !isShownOnScreen()) return false;
    if (!hitTest(point) || !isClippingParentContainsPoint(point)) return false;
    Ptr<Widget> self(this);  // a callback may remove the widget
    focusLost_ = false;
    touchBeganPosition_ = touchMovePosition_ = point;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    notifyTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    Ptr<Widget> self(this);
    touchMovePosition_ = touch->getLocation();
    // Once focusLost_ is set, sliding back over the widget does not highlight it again; until then
    // the highlight follows the finger on and off.
    setHighlighted(!focusLost_ && hitTest(touchMovePosition_));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    notifyTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    Ptr<Widget> self(this);
    touchEndPosition_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read after the parents have seen the phase and before the highlight is cleared: a parent
    // that called loseTouchFocus turns this lift into CANCELED, and reading it after the next line
    // would lose the tap.
    bool tapped = highlighted_;
    setHighlighted(false);
    notifyTouch(tapped ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    Ptr<Widget> self(this);
    touchEndPosition_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    notifyTouch(TouchEventType::CANCELED);
}

void Widget::onExit() {
    setHighlighted(false);
    Node::onExit();
}

void Widget::visit(RenderContext& context, const AffineTransform& parentTransform) {
    if (isVisible() && backGroundType_ == BackGroundColorType::SOLID) {
        // Scales the product back to 0 to 255: a background opacity of 128 on a node displayed at
        // 128 gives 16384 / 255, cut to 64.
        auto opacity = static_cast<std::uint8_t>(backGroundOpacity_ * getDisplayedOpacity() / 255);
        const Size& size = getContentSize();
        context.fillRect(Rect(0, 0, size.width, size.height),
                         parentTransform * getNodeToParentTransform(),
                         Color4B(backGroundColor_, opacity));
    }
    Node::visit(context, parentTransform);
}

}  // namespace eng
