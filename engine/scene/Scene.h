#pragma once

#include "engine/scene/Node.h"

namespace eng {

// The root of what the stage shows: a node the size of the design resolution, origin at the
// lower left corner of the design area.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
};

// A full-screen container node, the size of the design resolution, anchored at its lower left.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
};

}  // namespace eng
