#pragma once

#include "engine/scene/Node.h"
#include "engine/widgets/ChildBoundsIndex.h"

namespace eng {

// A scroll view's inner container: it draws only the children that meet the view, found through
// a ChildBoundsIndex along the scrolling axis, so that a long list costs only what is on screen
// at any length. Its parent is the scroll view.
class ScrollContainer : public Node {
  public:
    static ScrollContainer* create();
    bool init() override;

    // The axis the content scrolls along (a view scrolling both ways sorts by y).
    void setScrollAxis(ChildBoundsIndex::Axis axis) { index_.setAxis(axis); }

    void visit(RenderContext& context, const AffineTransform& parentTransform) override;

  protected:
    ScrollContainer() = default;
    void onChildrenChanged() override { index_.invalidate(); }
    void onChildGeometryChanged(Node* child) override { index_.childChanged(child); }

  private:
    ChildBoundsIndex index_;
    std::vector<std::size_t> drawn_;
};

}  // namespace eng
