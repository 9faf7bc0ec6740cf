/*
 * Answers which children of a node meet a rectangle, from measurements kept between queries.
 * Change reports merely set the stale flag or queue an index; the measuring waits for
 * childrenMeeting, which repairs or rebuilds the sorted arrays, then the tree of maxima, and then
 * searches. The arrays order_, lows_ and highs_ run in parallel, so a move must change the three
 * together and mark the tree stale. Indices refer to the parent's child list, so a change in that
 * list needs invalidate before the next query.
 */
#include "engine/widgets/ChildBoundsIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Node.h"

namespace eng {
namespace {

// Beyond this many changed children between two queries, measuring all again is cheaper than
// moving each one in the sorted order.
constexpr std::size_t kMostChangesKept = 32;

bool isFinite(const Rect& r) {
    return std::isfinite(r.minX()) && std::isfinite(r.maxX()) && std::isfinite(r.minY()) &&
           std::isfinite(r.maxY());
}

}  // namespace

// The node's own box counts when either dimension is above zero. Hidden children are skipped with
// everything below them, but the visibility of the node passed in is not looked at, so a hidden
// top-level child still gets bounds.
std::optional<Rect> ChildBoundsIndex::subtreeBounds(const Node& node) {
    std::optional<Rect> bounds;
    const Size& size = node.getContentSize();
    if (size.width > 0 || size.height > 0) bounds = node.getBoundingBox();
    const auto& children = node.getChildren();
    if (children.empty()) return bounds;
    AffineTransform toParent = node.getNodeToParentTransform();
    for (const Ptr<Node>& child : children) {
        if (!child->isVisible()) continue;
        std::optional<Rect> inner = subtreeBounds(*child);
        if (!inner) continue;
        // The inner rectangle is in this node's space, so one transform per level lifts it step by
        // step to the space of the outermost node's parent.
        Rect mapped = toParent.applyToRect(*inner);
        bounds = bounds ? bounds->unionWith(mapped) : mapped;
    }
    return bounds;
}

// The sorted edges belong to one axis, so they are useless after a switch.
void ChildBoundsIndex::setAxis(Axis axis) {
    if (axis == axis_) return;
    axis_ = axis;
    invalidate();
}

void ChildBoundsIndex::invalidate() {
    stale_ = true;
    changed_.clear();
}

// Nodes that are not direct children known from the last rebuild are ignored, and a child reported
// twice is queued once. The 33rd different child gives up on single moves and makes the next query
// rebuild.
void ChildBoundsIndex::childChanged(Node* child) {
    if (stale_) return;  // everything is measured again anyway
    auto found = indexOf_.find(child);
    if (found == indexOf_.end()) return;
    std::size_t index = found->second;
    if (std::find(changed_.begin(), changed_.end(), index) != changed_.end()) return;
    if (changed_.size() >= kMostChangesKept)
        invalidate();
    else
        changed_.push_back(index);
}

void ChildBoundsIndex::rebuild(const Node& parent) {
    const auto& children = parent.getChildren();
    bounds_.assign(children.size(), std::nullopt);
    indexOf_.clear();
    indexOf_.reserve(children.size());
    order_.clear();
    unbounded_.clear();
    for (std::size_t i = 0; i < children.size(); ++i) {
        indexOf_[children[i].get()] = i;
        bounds_[i] = subtreeBounds(*children[i]);
        // A NaN edge would break the ordering that the sort and the binary searches rely on.
        if (bounds_[i] && !isFinite(*bounds_[i])) bounds_[i].reset();  // drawn, never sorted
        (bounds_[i] ? order_ : unbounded_).push_back(i);
    }
    std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        return low(*bounds_[a]) < low(*bounds_[b]);
    });
    lows_.clear();
    highs_.clear();
    for (std::size_t i : order_) {
        lows_.push_back(low(*bounds_[i]));
        highs_.push_back(high(*bounds_[i]));
    }
    changed_.clear();
    stale_ = false;
    treeStale_ = true;
}

// May stop halfway with some children already moved and the queue still full. That does no harm as
// long as the caller answers false with rebuild, which starts over and empties the queue.
bool ChildBoundsIndex::refreshChanged(const Node& parent) {
    const auto& children = parent.getChildren();
    if (children.size() != bounds_.size()) return false;
    for (std::size_t i : changed_) {
        std::optional<Rect> fresh = subtreeBounds(*children[i]);
        std::optional<Rect>& known = bounds_[i];
        if (fresh == known) continue;
        // A child that gains or loses its size, or whose size stops being a number, moves
        // between the sorted and the always drawn children: sort them all again.
        if (!fresh || !known || !isFinite(*fresh)) return false;
        // Must be read before the new bounds are stored: lows_ still holds the old edge, and
        // moveInOrder searches by it.
        float oldLow = low(*known);
        known = fresh;
        moveInOrder(i, oldLow, low(*fresh));
        treeStale_ = true;
    }
    changed_.clear();
    return true;
}

// Several children can share a low edge, so the binary search finds the first of them and the loop
// steps on to the right child. The caller must already have stored the new bounds, because the
// high edge is read from there.
void ChildBoundsIndex::moveInOrder(std::size_t child, float oldLow, float newLow) {
    auto at = std::lower_bound(lows_.begin(), lows_.end(), oldLow);
    auto position = static_cast<std::size_t>(at - lows_.begin());
    while (position < order_.size() && order_[position] != child) ++position;
    if (position == order_.size()) {  // cannot happen while the owner reports every change
        stale_ = true;
        return;
    }
    auto offset = static_cast<std::ptrdiff_t>(position);
    order_.erase(order_.begin() + offset);
    lows_.erase(lows_.begin() + offset);
    highs_.erase(highs_.begin() + offset);
    // Searched after the erasing, so the position fits the shortened arrays.
    auto to = std::lower_bound(lows_.begin(), lows_.end(), newLow) - lows_.begin();
    order_.insert(order_.begin() + to, child);
    lows_.insert(lows_.begin() + to, newLow);
    highs_.insert(highs_.begin() + to, high(*bounds_[child]));
}

// Pads the leaves to a power of two so that the children of node n are 2n and 2n + 1. Five sorted
// children give 8 leaves in nodes 8 to 15; nodes 13 to 15 stay at minus infinity and do not raise
// a maximum. With no children there is one such leaf and the loop does not run.
void ChildBoundsIndex::buildMaxTree() {
    leaves_ = 1;
    while (leaves_ < order_.size()) leaves_ *= 2;
    maxTree_.assign(2 * leaves_, -std::numeric_limits<float>::infinity());
    std::copy(highs_.begin(), highs_.end(),
              maxTree_.begin() + static_cast<std::ptrdiff_t>(leaves_));
    for (std::size_t node = leaves_ - 1; node >= 1; --node)
        maxTree_[node] = std::max(maxTree_[2 * node], maxTree_[2 * node + 1]);
    treeStale_ = false;
}

// Visits the sorted positions [begin, end) under `node` that come before `limit` (their low
// edge is at most the query's high one) and whose high edge reaches `low`.
void ChildBoundsIndex::collect(std::size_t node, std::size_t begin, std::size_t end,
                               std::size_t limit, float low) {
    if (begin >= limit || maxTree_[node] < low) return;
    if (end - begin == 1) {
        std::size_t child = order_[begin];
        // The tree has compared the scrolling axis alone; this also tests the other one.
        if (bounds_[child]->intersects(*query_)) found_.push_back(child);
        return;
    }
    std::size_t middle = begin + (end - begin) / 2;
    collect(2 * node, begin, middle, limit, low);
    collect(2 * node + 1, middle, end, limit, low);
}

const std::vector<std::size_t>& ChildBoundsIndex::childrenMeeting(const Node& parent,
                                                                  const Rect& rect) {
    // The second look at stale_ is needed: moveInOrder can set it while refreshChanged still
    // returns true.
    if (stale_ || !refreshChanged(parent) || stale_) rebuild(parent);
    if (treeStale_) buildMaxTree();
    found_.clear();
    // Counts the children whose low edge is at or before the far edge of the rectangle. Lows of 0,
    // 10, 20 and 30 with a far edge of 20 give 3, so the last child is not visited.
    auto limit = static_cast<std::size_t>(std::upper_bound(lows_.begin(), lows_.end(), high(rect)) -
                                          lows_.begin());
    query_ = &rect;
    if (limit > 0) collect(1, 0, leaves_, limit, low(rect));
    query_ = nullptr;
    found_.insert(found_.end(), unbounded_.begin(), unbounded_.end());
    // The search yields children by their edge; sorting the indices brings back drawing order. The
    // returned list is reused, so it holds until the next query.
    std::sort(found_.begin(), found_.end());
    return found_;
}

}  // namespace eng
