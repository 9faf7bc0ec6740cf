#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Ptr.h"
#include "engine/scene/Node.h"
#include "ui/BaseObject.h"

class ParameterSet;

// The caller's nodes that markup can place by name ("\node[scale=0.5]{star}").
using RichNodeMap = std::unordered_map<std::string, eng::Ptr<eng::Node>>;

// A node supplied by the caller, placed inline like a picture. Without a node (no map, or no
// entry under the name) it splits into nothing, which the layout treats as a line break.
class NodeObject : public BaseObject {
  public:
    static NodeObject* create(const std::string& name, const RichNodeMap* nodes,
                              ParameterSet* parameters);
    bool init(const std::string& name, const RichNodeMap* nodes, ParameterSet* parameters);

    Split splitObject(float maxWidth, bool force) override;
    // The node, scaled and anchored on its left edge at the middle.
    eng::Node* buildNode(bool force) override;

    [[nodiscard]] eng::Node* node() const { return node_.get(); }
    [[nodiscard]] float scale() const { return scale_; }

  private:
    NodeObject() = default;

    eng::Ptr<eng::Node> node_;
    float scale_ = 1;
};
