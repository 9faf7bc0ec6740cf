#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Node;

// What a scroll view's content knows of its children: the rectangle each child covers with
// everything below it (in the content's space), kept sorted along the scrolling axis, so that
// the children meeting the view are found in O(log n + found) instead of by walking all of them.
// The owner reports changes: `invalidate` when children come, go or change order, `childChanged`
// when one of them or anything below it moved or changed size or visibility. Only the changed
// children are measured again; a whole new list of rows is measured once.
class ChildBoundsIndex {
  public:
    enum class Axis { X, Y };

    void setAxis(Axis axis);
    void invalidate();
    void childChanged(Node* child);

    // The indices into parent.getChildren() of the children whose rectangle meets `rect`, and
    // of those with no size anywhere below them (they are always drawn), in drawing order.
    const std::vector<std::size_t>& childrenMeeting(const Node& parent, const Rect& rect);

    // The rectangle a node and everything visible below it cover, in its parent's space, or
    // nothing when no node of the subtree has a size.
    [[nodiscard]] static std::optional<Rect> subtreeBounds(const Node& node);

  private:
    void rebuild(const Node& parent);
    // Measures the changed children again; false when the sorted order must be rebuilt.
    bool refreshChanged(const Node& parent);
    void moveInOrder(std::size_t child, float oldKey, float newKey);
    void buildMaxTree();
    void collect(std::size_t node, std::size_t begin, std::size_t end, std::size_t limit,
                 float low);
    [[nodiscard]] float low(const Rect& r) const { return axis_ == Axis::X ? r.minX() : r.minY(); }
    [[nodiscard]] float high(const Rect& r) const { return axis_ == Axis::X ? r.maxX() : r.maxY(); }

    Axis axis_ = Axis::Y;
    bool stale_ = true;
    bool treeStale_ = true;
    std::vector<std::optional<Rect>> bounds_;  // by child index
    std::unordered_map<const Node*, std::size_t> indexOf_;
    std::vector<std::size_t> changed_;  // indices of the children measured again at the next query
    // The children that have bounds, by their low edge along the axis: their indices and
    // edges side by side.
    std::vector<std::size_t> order_;
    std::vector<float> lows_;
    std::vector<float> highs_;
    // highs_ as a binary tree of maxima (node 1 is the root, leaves from `leaves_` on).
    std::vector<float> maxTree_;
    std::size_t leaves_ = 0;
    std::vector<std::size_t> unbounded_;
    std::vector<std::size_t> found_;
    const Rect* query_ = nullptr;
};

}  // namespace eng
