#include "ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Stage.h"

namespace {

constexpr float kMinBarLength = 20;
constexpr float kStopSpeed = 5;      // points per second below which a fling ends
constexpr float kFlingDecay = 2.5f;  // per second
constexpr float kSpringRate = 12;    // per second, pulling the content back inside
constexpr float kRubberBand = 0.5f;  // share of a drag that moves content past an end
constexpr std::uint8_t kBarOpacity = 150;

}  // namespace

TableView* TableView::create() {
    return eng::createAutoreleased(new TableView(), [](TableView* view) { return view->init(); });
}

bool TableView::init() {
    if (!Node::init()) return false;
    container_ = eng::Node::create();
    addChild(container_);
    scrollBar_ =
        eng::ColorLayer::create(eng::Color4B(80, 80, 80, 255), scrollBarWidth_, kMinBarLength);
    if (scrollBar_) {
        scrollBar_->setOpacity(0);
        addChild(scrollBar_, 100);
    }
    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](eng::Touch* touch, eng::Event*) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { touchMoved(touch); };
    listener_->onTouchEnded = [this](eng::Touch* touch, eng::Event*) { touchEnded(touch, false); };
    listener_->onTouchCancelled = [this](eng::Touch* touch, eng::Event*) {
        touchEnded(touch, true);
    };
    eng::Stage::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                        this);
    scheduleUpdate();
    return true;
}

void TableView::setContentSize(const eng::Size& size) {
    Node::setContentSize(size);
    setInnerContainerSize(container_->getContentSize());
}

void TableView::pushBackCustomItem(eng::Node* item) {
    if (!item) return;
    items_.emplace_back(item);
    container_->addChild(item);
}

void TableView::removeAllItems() {
    for (eng::Ptr<eng::Node>& item : items_) {
        // Kept alive to the end of the frame: a touch handler of the item may be running.
        item->retain();
        item->autorelease();
        item->removeFromParent();
    }
    items_.clear();
    touchedItem_.reset();
}

void TableView::setInnerContainerSize(const eng::Size& size) {
    const eng::Size& view = getContentSize();
    container_->setContentSize(
        {std::max(size.width, view.width), std::max(size.height, view.height)});
    updateScrollBar();
}

const eng::Size& TableView::getInnerContainerSize() const { return container_->getContentSize(); }

eng::Vec2 TableView::getInnerContainerPosition() const { return container_->getPosition(); }

void TableView::jumpToPosition(const eng::Vec2& position) {
    velocity_ = 0;
    container_->setPositionX(position.x);
    moveContentTo(position.y);
}

void TableView::jumpToTop() { jumpToPosition({container_->getPositionX(), minContentY()}); }

void TableView::stopAutoScroll() {
    velocity_ = 0;
    float y = container_->getPositionY();
    moveContentTo(std::clamp(y, minContentY(), 0.0f));
}

void TableView::setScrollBarWidth(float width) {
    scrollBarWidth_ = width;
    updateScrollBar();
}

void TableView::setScrollBarPositionFromCorner(const eng::Vec2& offset) {
    scrollBarOffset_ = offset;
    updateScrollBar();
}

float TableView::minContentY() const {
    return getContentSize().height - container_->getContentSize().height;
}

void TableView::moveContentTo(float y) {
    if (container_->getPositionY() == y) return;
    container_->setPositionY(y);
    scrollBarIdle_ = 0;
    if (scrollBar_) scrollBar_->setOpacity(kBarOpacity);
    updateScrollBar();
    if (onScroll) onScroll();
}

void TableView::updateScrollBar() {
    if (!scrollBar_) return;
    const eng::Size& view = getContentSize();
    float contentHeight = container_->getContentSize().height;
    float track = view.height - 2 * scrollBarOffset_.y;
    if (contentHeight <= view.height || track <= 0) {
        scrollBar_->setVisible(false);
        return;
    }
    float length =
        std::clamp(track * view.height / contentHeight, std::min(kMinBarLength, track), track);
    // 0 with the top of the content shown, 1 with its bottom.
    float travel =
        std::clamp((container_->getPositionY() - minContentY()) / -minContentY(), 0.0f, 1.0f);
    scrollBar_->setVisible(true);
    scrollBar_->setContentSize({scrollBarWidth_, length});
    scrollBar_->setPosition(view.width - scrollBarOffset_.x - scrollBarWidth_,
                            view.height - scrollBarOffset_.y - length - travel * (track - length));
}

bool TableView::nodeContainsWorldPoint(const eng::Node* node, const eng::Vec2& worldPoint) {
    eng::Vec2 local = node->convertToNodeSpace(worldPoint);
    const eng::Size& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

eng::Node* TableView::itemAt(const eng::Vec2& worldPoint) const {
    eng::Vec2 local = container_->convertToNodeSpace(worldPoint);
    for (const eng::Ptr<eng::Node>& item : items_) {
        if (item->isVisible() && item->getBoundingBox().containsPoint(local)) return item.get();
    }
    return nullptr;
}

bool TableView::touchBegan(eng::Touch* touch) {
    if (touching_ || !nodeContainsWorldPoint(this, touch->getLocation())) return false;
    touching_ = true;
    dragging_ = false;
    velocity_ = 0;
    eng::Node* item = itemAt(touch->getLocation());
    if (item && (!itemAcceptsTouches || itemAcceptsTouches(item))) {
        touchedItem_ = item;
        if (onItemTouch) onItemTouch(item, ItemTouch::Began, touch);
    }
    return true;
}

void TableView::touchMoved(eng::Touch* touch) {
    if (!dragging_ &&
        std::fabs(touch->getLocation().y - touch->getStartLocation().y) > kDragThreshold) {
        dragging_ = true;
        if (touchedItem_ && onItemTouch) onItemTouch(touchedItem_, ItemTouch::Cancelled, touch);
        touchedItem_.reset();
    }
    if (!dragging_) {
        if (touchedItem_ && onItemTouch) onItemTouch(touchedItem_, ItemTouch::Moved, touch);
        return;
    }
    float delta = touch->getDelta().y;
    float y = container_->getPositionY();
    bool outside = y > 0 || y < minContentY();
    if (outside) delta *= kRubberBand;
    float target = y + delta;
    if (!bounce_) target = std::clamp(target, minContentY(), 0.0f);
    // The fling speed follows the last moves; one frame's step stands for the elapsed time.
    velocity_ = 0.5f * velocity_ + 0.5f * delta / eng::Stage::instance().getAnimationInterval();
    moveContentTo(target);
}

void TableView::touchEnded(eng::Touch* touch, bool cancelled) {
    touching_ = false;
    if (touchedItem_) {
        eng::Ptr<eng::Node> item = touchedItem_;
        touchedItem_.reset();
        if (onItemTouch)
            onItemTouch(item, cancelled ? ItemTouch::Cancelled : ItemTouch::Ended, touch);
        if (!cancelled && onItemSelected && itemAt(touch->getLocation()) == item.get())
            onItemSelected(item);
    }
    if (!dragging_) velocity_ = 0;
    dragging_ = false;
}

void TableView::update(float dt) {
    if (dt <= 0) return;
    float y = container_->getPositionY();
    float low = minContentY();
    if (!touching_) {
        if (y > 0 || y < low) {
            float target = std::clamp(y, low, 0.0f);
            float step = (target - y) * std::min(1.0f, dt * kSpringRate);
            moveContentTo(std::fabs(target - y - step) < 0.5f ? target : y + step);
            velocity_ = 0;
        } else if (std::fabs(velocity_) > kStopSpeed) {
            float next = y + velocity_ * dt;
            if (!bounce_) next = std::clamp(next, low, 0.0f);
            velocity_ *= std::exp(-kFlingDecay * dt);
            moveContentTo(next);
        } else {
            velocity_ = 0;
        }
    }
    scrollBarIdle_ += dt;
    if (scrollBar_ && scrollBarIdle_ > scrollBarHideTime_ && scrollBar_->getOpacity() > 0)
        scrollBar_->setOpacity(0);
}

void TableView::visit(eng::RenderContext& context, const eng::AffineTransform& parentTransform) {
    if (!isVisible()) return;
    eng::AffineTransform world = parentTransform * getNodeToParentTransform();
    const eng::Size& size = getContentSize();
    context.pushClip(world.applyToRect(eng::Rect(0, 0, size.width, size.height)));
    Node::visit(context, parentTransform);
    context.popClip();
}
