#pragma once

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"

// A development aid: outlines its parent (the target) with a translucent blue rectangle over
// the content size and marks the anchor point with a blue dot, following both as they change.
class DebugNode : public eng::Node {
  public:
    // Adds itself to `target` (z-order 1000, at the origin of the target's content).
    static DebugNode* create(eng::Node* target);

    void visit(eng::RenderContext& context, const eng::AffineTransform& parentTransform) override;

  private:
    bool initWithTarget(eng::Node* target);
    void redraw();

    // The parent, which owns this node: not retained.
    eng::Node* target_ = nullptr;
    eng::Ptr<eng::DrawNode> outline_;
    eng::Ptr<eng::DrawNode> dot_;
    eng::Vec2 drawnAnchor_;
    eng::Size drawnSize_;
};
