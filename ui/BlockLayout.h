#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
}

namespace layout {

// A rectangle that a block layout places something into; `doLayout` applies it.
class BlockBase : public eng::Object {
  public:
    virtual void doLayout() = 0;

    eng::Rect rect;
};

// Fits one node into its rectangle: shrunk if needed, anchored at its lower left corner and
// centred. The node is not retained: it belongs to the scene graph.
class BlockNode : public BlockBase {
  public:
    // The rectangle starts as the node's current one in its parent's space.
    static BlockNode* createWithNode(eng::Node* node);
    void doLayout() override;

    eng::Node* node = nullptr;
};

// Places a block centred inside a container, within margins given as fractions of the
// container's size, cutting the block's rectangle down to the space available.
class BlockContainerNode : public BlockBase {
  public:
    static BlockContainerNode* createWithContainerAndBlock(eng::Node* container, BlockBase* block);
    void setRelativeMargins(float margin);
    void doLayout() override;

    eng::Node* container = nullptr;
    eng::Ptr<BlockBase> block;
    float marginLeft = 0;
    float marginRight = 0;
    float marginTop = 0;
    float marginBottom = 0;
};

}  // namespace layout
