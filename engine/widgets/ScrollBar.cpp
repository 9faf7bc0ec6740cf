/*
 * Draws a scroll position as a rounded bar and fades it out when scrolling stops. Calls to layout
 * give it length and place, onScrolled restarts the fade time and tick runs it down. Shape and
 * opacity are kept apart: redraw rebuilds the geometry when length, width or color changes, while
 * applyOpacity sets fading and visibility without drawing again.
 */
#include "engine/widgets/ScrollBar.h"

#include <algorithm>

namespace eng {

ScrollBar* ScrollBar::create(Axis axis) {
    return createAutoreleased(new ScrollBar,
                              [axis](ScrollBar* bar) { return bar->initWithAxis(axis); });
}

bool ScrollBar::initWithAxis(Axis axis) {
    if (!DrawNode::init()) return false;
    axis_ = axis;
    setAnchorPoint({0, 0});
    applyOpacity();
    return true;
}

void ScrollBar::setBarWidth(float width) {
    width_ = std::max(width, 0.0f);
    redraw();
}

void ScrollBar::setBarColor(const Color3B& color) {
    color_ = color;
    redraw();
}

void ScrollBar::setBarOpacity(std::uint8_t opacity) {
    barOpacity_ = opacity;
    applyOpacity();
}

// Here x is the distance from the edge the bar runs along and y the gap left at both of its ends.
// The bar moves at the next layout.
void ScrollBar::setPositionFromCorner(const Vec2& position) {
    marginFromBoundary_ = position.x;
    marginForLength_ = position.y;
}

void ScrollBar::setAutoHideEnabled(bool enabled) {
    autoHide_ = enabled;
    applyOpacity();
}

void ScrollBar::setAutoHideTime(float seconds) {
    autoHideTime_ = std::max(seconds, 0.0f);
    remaining_ = std::min(remaining_, autoHideTime_);
    applyOpacity();
}

// A view of 100 with content of 400 and end gaps of 10 has a track of 80 and a bar of 20. Halfway,
// the bar starts 30 along the track. For a vertical bar travel 0 is the top, so y falls as travel
// grows.
void ScrollBar::layout(const Size& viewSize, float contentLength, float travel, float overscroll) {
    bool vertical = axis_ == Axis::Vertical;
    float viewLength = vertical ? viewSize.height : viewSize.width;
    float track = viewLength - 2 * marginForLength_;
    needed_ = contentLength > viewLength + 0.001f && track > 0;
    if (!needed_) {
        // Zero makes the next layout that needs a bar see a new length and redraw.
        length_ = 0;
        applyOpacity();
        return;
    }
    // The lower bound is itself capped by the track, since std::clamp needs its bounds in order.
    float full = std::clamp(track * viewLength / contentLength, std::min(width_, track), track);
    // Pulled past an end the bar shortens, but stays a pill of three widths at the least.
    float length = std::max(full - overscroll, std::min(full, 3 * width_));
    float start = std::clamp(travel, 0.0f, 1.0f) * (track - length);
    if (vertical)
        setPosition(viewSize.width - marginFromBoundary_ - width_,
                    viewLength - marginForLength_ - length - start);
    else
        setPosition(marginForLength_ + start, marginFromBoundary_);
    if (length != length_) {
        length_ = length;
        redraw();
    }
    applyOpacity();
}

void ScrollBar::onScrolled() {
    remaining_ = autoHideTime_;
    applyOpacity();
}

// While touching_ is set the countdown stands still.
void ScrollBar::tick(float dt) {
    if (!autoHide_ || touching_ || remaining_ <= 0) return;
    remaining_ = std::max(0.0f, remaining_ - dt);
    applyOpacity();
}

// A vertical bar 6 wide and 20 long gets dots of radius 3 at heights 3 and 17, with the rectangle
// between them.
void ScrollBar::redraw() {
    clear();
    bool vertical = axis_ == Axis::Vertical;
    setContentSize(vertical ? Size(width_, length_) : Size(length_, width_));
    if (length_ <= 0 || width_ <= 0) return;
    Color4F color(color_.r / 255.f, color_.g / 255.f, color_.b / 255.f, 1);
    float radius = width_ / 2;
    // A body with round caps; a bar shorter than its width is just a dot.
    float capDistance = std::max(length_ - width_, 0.0f);
    Vec2 first(radius, radius);
    Vec2 second =
        vertical ? Vec2(radius, radius + capDistance) : Vec2(radius + capDistance, radius);
    if (capDistance > 0) {
        Vec2 from = vertical ? Vec2(0, first.y) : Vec2(first.x, 0);
        Vec2 to = vertical ? Vec2(width_, second.y) : Vec2(second.x, width_);
        drawSolidRect(from, to, color);
    }
    drawDot(first, radius, color);
    if (capDistance > 0) drawDot(second, radius, color);
}

// Opacity falls in a straight line with the time left: 200 with half the time left gives 100. An
// auto-hide time of zero keeps the bar hidden while auto-hide is on. Adding 0.5 rounds, as the
// cast cuts off the fraction.
void ScrollBar::applyOpacity() {
    float share = 1;
    if (autoHide_) share = autoHideTime_ > 0 ? remaining_ / autoHideTime_ : 0;
    auto opacity = static_cast<std::uint8_t>(barOpacity_ * std::clamp(share, 0.0f, 1.0f) + 0.5f);
    setOpacity(opacity);
    setVisible(needed_ && opacity > 0);
}

}  // namespace eng
