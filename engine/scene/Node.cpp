/*
 * Runs the scene tree: a node holds its children by Ptr and its parent by a plain pointer, and
 * changes travel along those links. Geometry changes climb to the watching ancestors, while
 * displayed opacity and colour are worked out downwards and stored. Adding and removing children
 * drives the enter, exit and cleanup callbacks, which pause, resume or drop what a node has on the
 * stage's scheduler and action manager. Additions and z-order changes only mark the child list
 * dirty, and the next read or visit sorts it. Transforms are not cached but computed at each call.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/scheduler/Scheduler.h"

namespace eng {
namespace {

// A global counter so that siblings of equal z-order keep the order in which they were added.
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

Scheduler& scheduler() { return *Stage::instance().getScheduler(); }
ActionManager& actions() { return *Stage::instance().getActionManager(); }

// Multiplies two bytes as fractions of 255, rounding to nearest. 255 leaves the other value
// unchanged and 0 gives 0; 128 by 128 is (16384 + 127) / 255 = 64.
std::uint8_t multiplyBytes(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((unsigned(a) * unsigned(b) + 127) / 255);
}

}  // namespace

Node* Node::create() {
    return createAutoreleased(new Node, [](Node* n) { return n->init(); });
}

Node::Node() = default;

bool Node::init() { return true; }

Node::~Node() {
    // A child can outlive this node if something else holds it, so its plain parent pointer must
    // not be left dangling.
    for (auto& child : children_) child->parent_ = nullptr;
    Stage& stage = Stage::instance();
    // The callback made in scheduleUpdateWithPriority captures this node without retaining it, so
    // it has to go before the node does.
    stage.getScheduler()->unscheduleAllForTarget(this);
    stage.getEventDispatcher()->removeEventListenersForTarget(this);
}

// Geometry. Every change is told to the watching ancestors; setting the same value again is none.

namespace {

// Stores the value and reports whether it differed. Callers notify only on true, which keeps
// repeated identical sets from forcing a redraw.
template <typename T>
bool assignChanged(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

void Node::geometryChanged() {
    noteVisualChange();
    // The walk starts at the parent, so a node is not told of its own change. Each watcher
    // receives its direct child on the path: if A watches and holds B, which holds C, moving C
    // calls A with B.
    for (Node* node = this; node->parent_; node = node->parent_)
        if (node->parent_->watchesChildGeometry_) node->parent_->onChildGeometryChanged(node);
}

void Node::setPosition(const Vec2& position) {
    if (assignChanged(position_, position)) geometryChanged();
}
void Node::setAnchorPoint(const Vec2& anchor) {
    if (assignChanged(anchorPoint_, anchor)) geometryChanged();
}
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}
void Node::setContentSize(const Size& size) {
    if (assignChanged(contentSize_, size)) geometryChanged();
}
void Node::setScale(float scale) {
    // Goes through the two virtual setters so that their overrides see the change; watchers hear
    // twice when both scales differ.
    setScaleX(scale);
    setScaleY(scale);
}
void Node::setScaleX(float scale) {
    if (assignChanged(scaleX_, scale)) geometryChanged();
}
void Node::setScaleY(float scale) {
    if (assignChanged(scaleY_, scale)) geometryChanged();
}
void Node::setRotation(float degrees) {
    if (assignChanged(rotation_, degrees)) geometryChanged();
}
void Node::setVisible(bool visible) {
    if (assignChanged(visible_, visible)) geometryChanged();
}

// Opacity and colour.

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    bool inherit = parent_ && parent_->cascadeOpacity_;
    // 255 stands for no influence from above, used when there is no parent or it does not cascade.
    // An opacity of 128 under a cascading parent displayed at 128 shows as 64.
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    if (assignChanged(displayedOpacity_, multiplyBytes(opacity_, parentOpacity)))
        noteVisualChange();
    // The children are updated even when this node's displayed value stayed the same. Without
    // cascading the walk stops here, as nothing below depends on this node.
    if (cascadeOpacity_)
        for (auto& child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    bool inherit = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    const Color3B displayed{multiplyBytes(color_.r, parentColor.r),
                            multiplyBytes(color_.g, parentColor.g),
                            multiplyBytes(color_.b, parentColor.b)};
    if (assignChanged(displayedColor_, displayed)) noteVisualChange();
    if (cascadeColor_)
        for (auto& child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Switching off hands the children 255, which returns them to their own opacity instead of
    // leaving the last cascaded value in place.
    for (auto& child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (auto& child : children_)
        child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// Children.

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // The tag is set before the add, so it stays on the child even if the add is then refused
    // because the child has a parent.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

// Attaches first, then cascades opacity and colour, then enters the child, so its onEnter already
// sees its parent and its displayed values. Null and the node itself are ignored.
void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this) return;
    if (child->parent_) {
        std::fprintf(stderr, "Node::addChild: the child already has a parent\n");
        return;
    }
    insertChild(child, localZOrder);
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    if (running_) {
        child->onEnter();
        // A child added while the transition still runs is skipped here and gets this call later,
        // from the parent's own onEnterTransitionDidFinish.
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
    onChildrenChanged();
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // A fresh number on each insertion puts a child that is removed and added again behind its
    // siblings of equal z-order.
    child->orderOfArrival_ = nextOrderOfArrival();
    child->parent_ = this;
    children_.emplace_back(child);
    childrenDirty_ = true;
    geometryChanged();
}

// Const because reads trigger it, hence the mutable list and flag. Many additions in a row cost
// one sort. Children with (z, arrival) of (0, 5), (0, 7) and (-1, 9) end up as 9, 5, 7.
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Ptr<Node>& a, const Ptr<Node>& b) {
                         if (a->localZOrder_ != b->localZOrder_)
                             return a->localZOrder_ < b->localZOrder_;
                         return a->orderOfArrival_ < b->orderOfArrival_;
                     });
    childrenDirty_ = false;
}

// The reference is to the live list, which additions and removals change. Code that calls back
// into nodes while looping takes a copy, as the life cycle methods below do.
const std::vector<Ptr<Node>>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only; among duplicates the first in drawing order wins.
    for (const auto& child : getChildren())
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : getChildren())
        if (child->name_ == name) return child.get();
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    Ptr<Node> keep = child;  // alive through its exit callbacks
    // The exit callbacks and cleanup run while the child is still attached, so they can reach its
    // parent and scene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Searched for only now because the callbacks above may have changed the list, which would
    // make an earlier position invalid. Erasing keeps the remaining order, so no new sort is
    // needed.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ptr<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
    // Without a parent nothing cascades, so the child goes back to showing its own opacity and
    // colour.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    geometryChanged();
    onChildrenChanged();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Loops over a retained copy, so exit callbacks can remove siblings without breaking the loop
    // or destroying a node still to be handled.
    std::vector<Ptr<Node>> leaving = getChildren();
    for (auto& child : leaving) {
        if (child->parent_ != this) continue;  // an earlier sibling's exit already removed it
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
    }
    children_.clear();
    geometryChanged();
    onChildrenChanged();
}

void Node::removeFromParent(bool cleanup) {
    // The parent's reference may be the last one, so a caller that uses the node afterwards must
    // hold its own.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    // There is no test for an unchanged z: setting the same value again still moves the node
    // behind its equals. The sort itself waits for the next read or visit.
    orderOfArrival_ = nextOrderOfArrival();
    if (parent_) {
        parent_->childrenDirty_ = true;
        noteVisualChange();
        parent_->onChildrenChanged();
    }
}

// Transforms.

AffineTransform Node::getNodeToParentTransform() const {
    float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cosine = rotation_ == 0 ? 1.0f : std::cos(radians);
    float sine = rotation_ == 0 ? 0.0f : std::sin(radians);
    AffineTransform t;
    // Clockwise rotation in a y-up space, after scaling.
    t.a = cosine * scaleX_;
    // With 90 degrees and scale 1, b is -1 and c is 1, so the node's x axis (1, 0) maps to (0,
    // -1), pointing down: a clockwise turn.
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    Vec2 anchor = getAnchorPointInPoints();
    // Chosen so that the anchor lands exactly on the position. For a 100 by 50 node anchored at
    // its centre, scaled by 2 and placed at (200, 100), the anchor is (50, 25) and the translation
    // (100, 50).
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The parent's transform goes on the left, so a point passes through the nearest node first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    // Walks the whole parent chain and inverts on each call; to convert many points, fetch the
    // transform once and apply it to each.
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor is subtracted after converting, in node space. The reverse conversion below adds
    // it before converting, so the two undo each other.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

bool Node::hitTest(const Vec2& worldPoint) const {
    // Testing in node space keeps the check exact for rotated and scaled nodes. Visibility is not
    // considered, nor are children that reach outside this rectangle.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(
        Rect(0, 0, contentSize_.width, contentSize_.height));
}

// Life cycle.

void Node::onEnter() {
    transitionFinished_ = false;
    // A copy, since a child's onEnter may change the list. Children enter before this node counts
    // as running.
    std::vector<Ptr<Node>> children = getChildren();
    for (auto& child : children) child->onEnter();
    running_ = true;
    // Comes after running_ is set, and releases the actions and schedules that were added while
    // the node was off stage.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    std::vector<Ptr<Node>> children = getChildren();
    for (auto& child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Ptr<Node>> children = getChildren();
    for (auto& child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Cleared before the children exit, so an action or schedule they start on this node begins
    // paused.
    running_ = false;
    pause();
    std::vector<Ptr<Node>> children = getChildren();
    for (auto& child : children) child->onExit();
}

// Leaves event listeners alone; the destructor removes those.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Ptr<Node>> children = getChildren();
    for (auto& child : children) child->cleanup();
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    // Only the topmost ancestor is tested, so a detached subtree gives null and a scene without a
    // parent gives itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// Actions.

Action* Node::runAction(Action* action) {
    // An action run before the node is on stage is added paused and begins when onEnter resumes
    // the node.
    actions().addAction(action, this, startsPaused());
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// Scheduling.

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda calls the virtual update, so a subclass needs only to override it.
    scheduler().scheduleUpdate(this, priority, startsPaused(), [this](float dt) { update(dt); });
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0, key);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float /*dt*/) {}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    scheduler().schedule(callback, this, interval, startsPaused(), key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    scheduler().schedule(callback, this, interval, repeat, delay, startsPaused(), key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    scheduler().scheduleOnce(callback, this, delay, startsPaused(), key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::pause() {
    // The flag also makes later actions and schedules start paused, through startsPaused, until
    // resume clears it.
    paused_ = true;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// Drawing.

void Node::visit(RenderContext& context, const AffineTransform& parentTransform) {
    // Returning here hides the whole subtree, whatever the children's own visibility.
    if (!visible_) return;
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    sortChildren();
    std::size_t i = 0;
    // By index: a draw may not change the list, but a stale iterator must never be followed.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(context, transform);
    // Drawn between the two loops, which share one index. With children at z -1, 0 and 2, the
    // first lies behind this node and the other two in front.
    draw(context, transform);
    for (; i < children_.size(); ++i) children_[i]->visit(context, transform);
}

void Node::draw(RenderContext& /*context*/, const AffineTransform& /*transform*/) {}

}  // namespace eng
