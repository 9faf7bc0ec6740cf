#pragma once

#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"

// One line of rich text being assembled: nodes abut left to right, and the line is as high as
// its tallest node.
class LineOfNodes {
  public:
    LineOfNodes() = default;
    explicit LineOfNodes(const std::vector<eng::Node*>& nodes);

    // Appends the node at x = the current width, y = 0, and grows the line by its scaled size.
    void addNode(eng::Node* node);
    // Adds every node to `parent`, shifted by `origin`, on the line's vertical middle.
    void addToNode(eng::Node* parent, const eng::Vec2& origin) const;
    // Empty again: no nodes, size 0 × 0.
    void clear();

    [[nodiscard]] const eng::Size& size() const { return size_; }
    [[nodiscard]] const std::vector<eng::Ptr<eng::Node>>& nodes() const { return nodes_; }
    [[nodiscard]] bool empty() const { return nodes_.empty(); }

  private:
    std::vector<eng::Ptr<eng::Node>> nodes_;
    std::vector<eng::Vec2> offsets_;
    eng::Size size_;
};
