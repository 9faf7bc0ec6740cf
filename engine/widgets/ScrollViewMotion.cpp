// The motion half of ScrollView: dragging by touch (directly or through a child), flings with
// inertia, overshoot and spring-back at the ends, programmed scrolls, and the per-frame update.
#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"
#include "engine/scene/Stage.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"

namespace eng {

namespace {

constexpr float kVelocityWindow = 0.1f;       // seconds of finger movement a fling speed uses
constexpr float kMinFlingSpeed = 100;         // points per second
constexpr float kInertiaDeceleration = 2000;  // points per second², sets a fling's duration
constexpr float kMinInertiaTime = 0.15f;
constexpr float kMaxInertiaTime = 2.0f;
constexpr float kOvershootPerSpeed = 0.03f;  // points past the end per point/second of speed
constexpr float kMaxOvershootShare = 0.15f;  // of the view's length
constexpr float kBounceBackTime = 0.3f;
constexpr float kDragResistance = 0.5f;  // share of a drag that moves content past an end
constexpr std::size_t kMaxSamples = 16;

// Eased progress of an automatic scroll: attenuated motion is a cubic ease-out.
float progressCurve(float t, bool attenuated) {
    return attenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
}

}  // namespace

// Touches.

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // Already following this touch through a child that does not swallow it.
    if (touching_) return false;
    if (!Widget::onTouchBegan(touch, event)) return false;
    handlePress(this, touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    if (touch->getId() == touchId_) handleMove(this, touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    if (touch->getId() == touchId_) handleRelease(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    if (touch->getId() == touchId_) handleRelease(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isTouchEnabled() || direction_ == Direction::NONE) {
        Widget::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
        case TouchEventType::BEGAN:
            if (!touching_ && hitTest(touch->getLocation())) handlePress(sender, touch);
            break;
        case TouchEventType::MOVED:
            if (touch->getId() == touchId_) handleMove(sender, touch);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (touch->getId() == touchId_) handleRelease(touch);
            break;
    }
}

void ScrollView::handlePress(Widget* sender, Touch* touch) {
    refreshLayout();
    wakeUpdates();
    bool flinging = autoScroll_.active && (autoScroll_.kind == AutoScroll::Kind::Inertia ||
                                           autoScroll_.kind == AutoScroll::Kind::Overshoot);
    autoScroll_.active = false;
    touching_ = true;
    touchId_ = touch->getId();
    samples_.assign(1, Sample{clock_, touch->getLocation()});
    verticalBar_->setTouching(true);
    horizontalBar_->setTouching(true);
    // A finger that stops a fling holds the content; it does not tap what lies under it.
    dragging_ = flinging;
    if (flinging && sender != this) sender->loseTouchFocus();
}

void ScrollView::handleMove(Widget* sender, Touch* touch) {
    if (!touching_) return;
    if (samples_.size() >= kMaxSamples) samples_.erase(samples_.begin());
    samples_.push_back(Sample{clock_, touch->getLocation()});
    if (!dragging_) {
        Vec2 travelled = restrictToDirection(touch->getLocation() - touch->getStartLocation());
        if (travelled.length() <= dragThreshold_) return;
        dragging_ = true;
        if (sender != this) sender->loseTouchFocus();
    }
    dragBy(restrictToDirection(touch->getDelta()));
}

void ScrollView::handleRelease(Touch* touch) {
    if (!touching_) return;
    wakeUpdates();
    touching_ = false;
    touchId_ = -1;
    samples_.push_back(Sample{clock_, touch->getLocation()});
    verticalBar_->setTouching(false);
    horizontalBar_->setTouching(false);
    bool dragged = dragging_;
    dragging_ = false;
    Vec2 over = overscroll();
    if (dragged && inertia_ && over.x == 0 && over.y == 0) {
        Vec2 velocity = releaseVelocity();
        if (velocity.length() >= kMinFlingSpeed) {
            startInertia(velocity);
            return;
        }
    }
    startBounceBackIfNeeded();
}

void ScrollView::dragBy(const Vec2& delta) {
    Vec2 position = inner_->getPosition();
    if (!bounce_) {
        moveContentTo(clampToBounds(position + delta));
        return;
    }
    const Size& view = getContentSize();
    moveContentTo({pulled(position.x, delta.x, minX(), view.width),
                   pulled(position.y, delta.y, minY(), view.height)});
}

float ScrollView::pulled(float position, float step, float low, float viewLength) {
    float next = position + step;
    if (next >= low && next <= 0) return next;
    float edge = next < low ? low : 0;
    float direction = next < low ? -1 : 1;
    float beyond = std::max(0.0f, (position - edge) * direction);
    // The part of the step up to the end moves fully; past it the content follows the finger
    // less and less the further it is stretched.
    float stepBeyond = std::fabs(next - edge) - beyond;
    if (stepBeyond <= 0) return next;  // on its way back
    float stretch = viewLength > 0 ? beyond / viewLength : 1;
    float moved = stepBeyond * kDragResistance * std::max(0.0f, 1 - stretch);
    return edge + direction * (beyond + moved);
}

Vec2 ScrollView::releaseVelocity() const {
    if (samples_.size() < 2) return {};
    const Sample& last = samples_.back();
    // The oldest sample inside the window, or the one before the last when the finger rested.
    std::size_t reference = samples_.size() - 2;
    for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
        if (samples_[i].time >= last.time - kVelocityWindow) {
            reference = i;
            break;
        }
    }
    float elapsed = last.time - samples_[reference].time;
    if (elapsed <= 0) return {};
    return restrictToDirection(last.location - samples_[reference].location) / elapsed;
}

// Automatic scrolling.

void ScrollView::startInertia(const Vec2& velocity) {
    float speed = velocity.length();
    float seconds = std::clamp(speed / kInertiaDeceleration, kMinInertiaTime, kMaxInertiaTime);
    // A cubic ease-out starts at three times its average speed.
    Vec2 target = inner_->getPosition() + velocity * (seconds / 3);
    startAutoScroll(AutoScroll::Kind::Inertia, target, seconds, true);
}

void ScrollView::startAutoScroll(AutoScroll::Kind kind, const Vec2& target, float seconds,
                                 bool attenuated) {
    if (seconds <= 0) {
        jumpTo(target);
        return;
    }
    Vec2 start = inner_->getPosition();
    Vec2 end = kind == AutoScroll::Kind::Programmed ? clampToBounds(target) : target;
    autoScroll_ = AutoScroll{true, kind, start, end, seconds, 0, attenuated};
    wakeUpdates();
}

void ScrollView::stopAutoScroll() { autoScroll_.active = false; }

void ScrollView::finishAutoScroll() {
    autoScroll_.active = false;
    // The gesture has settled only when no spring-back follows.
    if (!startBounceBackIfNeeded()) dispatchScrollEvent(EventType::AUTOSCROLL_ENDED);
}

void ScrollView::stepAutoScroll(float dt) {
    AutoScroll& scroll = autoScroll_;
    scroll.elapsed += dt;
    // Frame times add up with rounding errors: the last frame lands on the target exactly.
    bool last = scroll.elapsed >= scroll.duration - 1e-4f;
    float t = last ? 1 : scroll.elapsed / scroll.duration;
    Vec2 delta = scroll.target - scroll.start;
    Vec2 position =
        last ? scroll.target : scroll.start + delta * progressCurve(t, scroll.attenuated);
    if (scroll.kind == AutoScroll::Kind::Inertia && clampToBounds(position) != position) {
        if (!bounce_) {
            moveContentTo(clampToBounds(position));
            finishAutoScroll();
            return;
        }
        float remaining = 1 - t;
        divertFlingAtEdge(position, delta * (3 * remaining * remaining / scroll.duration));
        return;
    }
    moveContentTo(position);
    if (last) finishAutoScroll();
}

void ScrollView::divertFlingAtEdge(const Vec2& position, const Vec2& velocity) {
    Vec2 inside = clampToBounds(position);
    const Size& view = getContentSize();
    // Only the axes that ran past an end overshoot, braking hard, at most a share of the view.
    auto overshoot = [](float beyond, float speed, float viewLength) {
        if (beyond == 0) return 0.0f;
        float distance =
            std::min(std::fabs(speed) * kOvershootPerSpeed, viewLength * kMaxOvershootShare);
        return std::copysign(distance, beyond);
    };
    Vec2 extra(overshoot(position.x - inside.x, velocity.x, view.width),
               overshoot(position.y - inside.y, velocity.y, view.height));
    auto limited = [](float beyond, float most) {
        return most == 0 ? 0 : std::copysign(std::min(std::fabs(beyond), std::fabs(most)), most);
    };
    Vec2 now = inside + Vec2(limited(position.x - inside.x, extra.x),
                             limited(position.y - inside.y, extra.y));
    moveContentTo(now);
    Vec2 target = inside + extra;
    Vec2 left = target - now;
    Vec2 speedOnAxes(extra.x != 0 ? velocity.x : 0, extra.y != 0 ? velocity.y : 0);
    if (left.length() < 0.5f || speedOnAxes.length() <= 0) {
        finishAutoScroll();
        return;
    }
    // A cubic ease-out starts at three times its average speed: keep the fling's speed.
    float seconds = std::max(3 * left.length() / speedOnAxes.length(), 0.05f);
    startAutoScroll(AutoScroll::Kind::Overshoot, target, seconds, true);
}

bool ScrollView::startBounceBackIfNeeded() {
    if (!bounce_) return false;
    Vec2 position = inner_->getPosition();
    Vec2 inside = clampToBounds(position);
    if (inside == position) return false;
    startAutoScroll(AutoScroll::Kind::BounceBack, inside, kBounceBackTime, true);
    if (scrollsVertically() && position.y < inside.y) dispatchScrollEvent(EventType::BOUNCE_TOP);
    if (scrollsVertically() && position.y > inside.y) dispatchScrollEvent(EventType::BOUNCE_BOTTOM);
    if (scrollsHorizontally() && position.x > inside.x) dispatchScrollEvent(EventType::BOUNCE_LEFT);
    if (scrollsHorizontally() && position.x < inside.x)
        dispatchScrollEvent(EventType::BOUNCE_RIGHT);
    return true;
}

void ScrollView::onEnter() {
    Widget::onEnter();
    wakeUpdates();
}

void ScrollView::wakeUpdates() {
    if (!Stage::instance().getScheduler()->isUpdateScheduled(this)) scheduleUpdate();
}

bool ScrollView::isStill() const {
    if (touching_ || autoScroll_.active || verticalBar_->isFading() || horizontalBar_->isFading())
        return false;
    const Vec2& position = inner_->getPosition();
    return !bounce_ || clampToBounds(position) == position;
}

void ScrollView::onExit() {
    touching_ = dragging_ = false;
    touchId_ = -1;
    autoScroll_.active = false;
    verticalBar_->setTouching(false);
    horizontalBar_->setTouching(false);
    Widget::onExit();
}

void ScrollView::update(float dt) {
    Widget::update(dt);
    Ptr<ScrollView> self(this);  // a scroll listener may remove the view
    clock_ += dt;
    refreshLayout();
    if (autoScroll_.active)
        stepAutoScroll(dt);
    else if (!touching_)
        startBounceBackIfNeeded();
    verticalBar_->tick(dt);
    horizontalBar_->tick(dt);
    if (isStill()) unscheduleUpdate();
}

}  // namespace eng
