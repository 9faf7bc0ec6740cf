#pragma once

#include "engine/scene/Node.h"

namespace eng {

// Shows its children only inside its content rectangle (the axis-aligned box it covers on the
// screen): the container of scrolling views. Clipping can be switched off.
class ClipNode : public Node {
  public:
    static ClipNode* create();
    void setClippingEnabled(bool enabled) {
        clippingEnabled_ = enabled;
        noteVisualChange();
    }
    [[nodiscard]] bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(RenderContext& context, const AffineTransform& parentTransform) override;

  private:
    bool clippingEnabled_ = true;
};

}  // namespace eng
