// The geometry half of ScrollView: the inner container, its bounds, jumps, scroll events, the
// scroll bars and clipped drawing. Touches and automatic scrolling are in ScrollViewMotion.cpp.
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollContainer.h"

namespace eng {

namespace {

// Slack in points for deciding that an end has been reached, since float arithmetic may stop a
// hair short of the exact bound.
constexpr float kEdgeTolerance = 0.001f;
constexpr int kScrollBarZOrder = 1000;

}  // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased(new ScrollView, [](ScrollView* view) { return view->init(); });
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    inner_ = ScrollContainer::create();
    inner_->setAnchorPoint({0, 0});
    // The container and bars belong to the view itself, so they go through addProtectedChild; the
    // view's own addChild would send them to inner_.
    addProtectedChild(inner_, 0);
    verticalBar_ = ScrollBar::create(ScrollBar::Axis::Vertical);
    horizontalBar_ = ScrollBar::create(ScrollBar::Axis::Horizontal);
    addProtectedChild(verticalBar_, kScrollBarZOrder);
    addProtectedChild(horizontalBar_, kScrollBarZOrder);
    setTouchEnabled(true);
    // The content hangs two levels below the view, so both the view and the container must cascade
    // for the view's opacity to reach it.
    setCascadeOpacityEnabled(true);
    inner_->setCascadeOpacityEnabled(true);
    layoutScrollBars();
    return true;
}

ScrollView::~ScrollView() = default;

// The qualified call bypasses ScrollView::addChild, which would add the node to the inner
// container, and the container to itself.
void ScrollView::addProtectedChild(Node* child, int localZOrder) {
    Node::addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }

// Null and any node that is not directly in the inner container are ignored, so the bars and the
// container cannot be removed this way.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == inner_.get()) inner_->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    // The cast holds because init() stores a ScrollContainer in inner_. Every direction except
    // HORIZONTAL, NONE included, indexes the children by y.
    static_cast<ScrollContainer*>(inner_.get())
        ->setScrollAxis(direction == Direction::HORIZONTAL ? ChildBoundsIndex::Axis::X
                                                           : ChildBoundsIndex::Axis::Y);
    layoutScrollBars();
}

bool ScrollView::scrollsVertically() const {
    return direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
}

bool ScrollView::scrollsHorizontally() const {
    return direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // inner_ is null until init() creates it. Passing the container its own size again stretches
    // it to a larger view and re-clamps its position.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// Positions mark the lower left corner, so keeping the top in place means moving y by the change
// in height. With a 300 high view and 600 of content at y -300, the top is at 300; growing to 800
// gives y 300 - 800 = -500, still the top. The old top must be read before the resize, and the
// clamp must follow it because the bounds use the new size.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    Vec2 position = inner_->getPosition();
    float top = position.y + inner_->getContentSize().height;
    inner_->setContentSize(fitted);
    Vec2 kept(position.x, top - fitted.height);
    // A size change alone is no scroll: the content only moves when the kept place is out of
    // bounds or the top edge had to move.
    Vec2 target = clampToBounds(kept);
    // moveContentTo returns early when the position is unchanged, but the bars depend on the size
    // too and still need a layout.
    if (target == position)
        layoutScrollBars();
    else
        moveContentTo(target, false);
    wakeUpdates();
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// With bounce on, a place out of bounds springs back on a later update; without it the content
// stays there. A running automatic scroll is not stopped, and its next step places the content
// from its own start and target.
void ScrollView::setInnerContainerPosition(const Vec2& position) { moveContentTo(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

// A 300 high view over 800 of content gives -500. The cap at 0 covers content smaller than the
// view and keeps the low bound at or below the high one, as std::clamp requires.
float ScrollView::minY() const {
    return std::min(0.0f, getContentSize().height - inner_->getContentSize().height);
}

float ScrollView::minX() const {
    return std::min(0.0f, getContentSize().width - inner_->getContentSize().width);
}

// A position already inside comes back unchanged, so callers can test for being out of bounds with
// an exact comparison.
Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    return {std::clamp(position.x, minX(), 0.0f), std::clamp(position.y, minY(), 0.0f)};
}

// Distance past the nearest end on each axis, never negative and exactly 0 inside. With minY() at
// -500, y 20 gives 20 and y -530 gives 30.
Vec2 ScrollView::overscroll() const {
    const Vec2& p = inner_->getPosition();
    Vec2 inside = clampToBounds(p);
    return {std::fabs(p.x - inside.x), std::fabs(p.y - inside.y)};
}

Vec2 ScrollView::restrictToDirection(const Vec2& delta) const {
    return {scrollsHorizontally() ? delta.x : 0, scrollsVertically() ? delta.y : 0};
}

// Vertical percentages run against y: 0 is minY() and 100 is 0. With both minimums at -500, 25
// percent gives x -125 but y -375. Values outside 0 to 100 are clamped.
Vec2 ScrollView::positionForPercent(const Vec2& percent) const {
    float px = std::clamp(percent.x, 0.0f, 100.0f) / 100,
          py = std::clamp(percent.y, 0.0f, 100.0f) / 100;
    return {minX() * px, minY() * (1 - py)};
}

void ScrollView::moveContentTo(const Vec2& position, bool showBars) {
    // A copy, because the old position is still needed after setPosition to tell which ends were
    // crossed.
    Vec2 before = inner_->getPosition();
    if (position == before) return;
    Ptr<ScrollView> self(this);  // a listener may remove the view
    inner_->setPosition(position);
    wakeUpdates();
    // The bars are laid out before any event goes out, so listeners find the position and the bars
    // in agreement.
    layoutScrollBars();
    if (showBars) showScrollBars();
    dispatchScrollEvent(EventType::SCROLLING);
    reportEdgesReached(before);
}

// An end is reported when a move crosses into it, not while the content rests there or is pulled
// further. With minY() at -500, going from -480 to -500 reports the top; going on to -520 does
// not. Top and right are the low ends of their axes.
void ScrollView::reportEdgesReached(const Vec2& before) {
    const Vec2& now = inner_->getPosition();
    float top = minY() + kEdgeTolerance, right = minX() + kEdgeTolerance;
    if (scrollsVertically()) {
        if (now.y <= top && before.y > top) dispatchScrollEvent(EventType::SCROLL_TO_TOP);
        if (now.y >= -kEdgeTolerance && before.y < -kEdgeTolerance)
            dispatchScrollEvent(EventType::SCROLL_TO_BOTTOM);
    }
    if (scrollsHorizontally()) {
        if (now.x >= -kEdgeTolerance && before.x < -kEdgeTolerance)
            dispatchScrollEvent(EventType::SCROLL_TO_LEFT);
        if (now.x <= right && before.x > right) dispatchScrollEvent(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::addEventListener(ScrollCallback callback) {
    // An empty std::function is dropped, since calling one throws.
    if (callback) scrollCallbacks_.push_back(std::move(callback));
}

void ScrollView::onScrollEvent(EventType /*type*/) {}

void ScrollView::dispatchScrollEvent(EventType type) {
    onScrollEvent(type);
    // A push_back during the loop could reallocate the member and invalidate its iterators. A
    // listener added here first hears the next event.
    std::vector<ScrollCallback> callbacks = scrollCallbacks_;  // a listener may add another
    for (const ScrollCallback& callback : callbacks) callback(this, type);
}

void ScrollView::jumpTo(const Vec2& position) {
    refreshLayout();
    // Left active, the automatic scroll would move the content away again on the next update.
    stopAutoScroll();
    moveContentTo(clampToBounds(position));
}

void ScrollView::jumpToTop() { jumpTo({inner_->getPositionX(), minY()}); }
void ScrollView::jumpToBottom() { jumpTo({inner_->getPositionX(), 0}); }
void ScrollView::jumpToLeft() { jumpTo({0, inner_->getPositionY()}); }
void ScrollView::jumpToRight() { jumpTo({minX(), inner_->getPositionY()}); }
void ScrollView::jumpToTopLeft() { jumpTo({0, minY()}); }
void ScrollView::jumpToBottomRight() { jumpTo({minX(), 0}); }

void ScrollView::jumpToPercentVertical(float percent) {
    // jumpTo refreshes too, but only after its argument has been computed, and the percentage is
    // measured against the content's current size.
    refreshLayout();
    jumpTo({inner_->getPositionX(), positionForPercent({0, percent}).y});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    refreshLayout();
    jumpTo({positionForPercent({percent, 0}).x, inner_->getPositionY()});
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    refreshLayout();
    jumpTo(positionForPercent(percent));
}

// Starting a programmed scroll replaces any automatic scroll in progress; a duration of zero or
// less jumps instead.
void ScrollView::scrollToTop(float seconds, bool attenuated) {
    refreshLayout();
    startAutoScroll(AutoScroll::Kind::Programmed, {inner_->getPositionX(), minY()}, seconds,
                    attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    // The bottom is at y 0 whatever the content's height, so this target needs no measuring.
    startAutoScroll(AutoScroll::Kind::Programmed, {inner_->getPositionX(), 0}, seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    startAutoScroll(AutoScroll::Kind::Programmed, {0, inner_->getPositionY()}, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    refreshLayout();
    startAutoScroll(AutoScroll::Kind::Programmed, {minX(), inner_->getPositionY()}, seconds,
                    attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    refreshLayout();
    // The other axis aims at its present coordinate; if that is pulled past an end,
    // startAutoScroll clamps it back inside.
    Vec2 target(inner_->getPositionX(), positionForPercent({0, percent}).y);
    startAutoScroll(AutoScroll::Kind::Programmed, target, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    refreshLayout();
    Vec2 target(positionForPercent({percent, 0}).x, inner_->getPositionY());
    startAutoScroll(AutoScroll::Kind::Programmed, target, seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    refreshLayout();
    startAutoScroll(AutoScroll::Kind::Programmed, positionForPercent(percent), seconds, attenuated);
}

// Scroll bars.

void ScrollView::layoutScrollBars() {
    const Size& view = getContentSize();
    const Size& content = inner_->getContentSize();
    const Vec2& position = inner_->getPosition();
    Vec2 over = overscroll();
    // An axis that is disabled or does not scroll passes a content length of 0, which can never
    // exceed the view.
    bool vertical = scrollBarEnabled_ && scrollsVertically();
    bool horizontal = scrollBarEnabled_ && scrollsHorizontally();
    float low = minY(), left = minX();
    // Travel is 0 at the top or left. With low at -500, y -125 gives 375 / 500 = 0.75; with left
    // at -200, x -50 gives 0.25. Content that fits has a bound of 0, and the test avoids dividing
    // by it. Past an end the value leaves the 0 to 1 range: y 20 gives 1.04.
    float verticalTravel = low < 0 ? (position.y - low) / -low : 0;
    float horizontalTravel = left < 0 ? position.x / left : 0;
    verticalBar_->layout(view, vertical ? content.height : 0, verticalTravel, over.y);
    horizontalBar_->layout(view, horizontal ? content.width : 0, horizontalTravel, over.x);
}

void ScrollView::showScrollBars() {
    if (scrollsVertically()) verticalBar_->onScrolled();
    if (scrollsHorizontally()) horizontalBar_->onScrolled();
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    scrollBarEnabled_ = enabled;
    layoutScrollBars();
}

void ScrollView::setScrollBarWidth(float width) {
    verticalBar_->setBarWidth(width);
    horizontalBar_->setBarWidth(width);
    // A bar's shortest length is a multiple of its width, so a new width needs a new layout;
    // colour and opacity do not.
    layoutScrollBars();
}

void ScrollView::setScrollBarColor(const Color3B& color) {
    verticalBar_->setBarColor(color);
    horizontalBar_->setBarColor(color);
}

void ScrollView::setScrollBarOpacity(std::uint8_t opacity) {
    verticalBar_->setBarOpacity(opacity);
    horizontalBar_->setBarOpacity(opacity);
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& position) {
    verticalBar_->setPositionFromCorner(position);
    horizontalBar_->setPositionFromCorner(position);
    layoutScrollBars();
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled) {
    verticalBar_->setAutoHideEnabled(enabled);
    horizontalBar_->setAutoHideEnabled(enabled);
}

void ScrollView::setScrollBarAutoHideTime(float seconds) {
    verticalBar_->setAutoHideTime(seconds);
    horizontalBar_->setAutoHideTime(seconds);
}

void ScrollView::visit(RenderContext& context, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // A lazy layout may change sizes, so it must run before anything is measured or drawn.
    refreshLayout();
    const Size& size = getContentSize();
    // The clip is given in the view's own space with the view's full transform. It covers the bars
    // as well as the content, and each push needs the matching pop below; the invisible case
    // returns before pushing.
    context.pushClip(Rect(0, 0, size.width, size.height),
                     parentTransform * getNodeToParentTransform());
    Widget::visit(context, parentTransform);
    context.popClip();
}

}  // namespace eng
