/*
 * Looks up a caller's node by name, measures it for line breaking and hands it out scaled for the
 * line.
 */
#include "ui/NodeObject.h"

#include "ui/ParameterSet.h"

NodeObject* NodeObject::create(const std::string& name, const RichNodeMap* nodes,
                               ParameterSet* parameters) {
    return eng::createAutoreleased(new NodeObject(), [&](NodeObject* object) {
        return object->init(name, nodes, parameters);
    });
}

bool NodeObject::init(const std::string& name, const RichNodeMap* nodes, ParameterSet* parameters) {
    if (nodes) {
        if (auto it = nodes->find(name); it != nodes->end()) node_ = it->second;
    }
    scale_ = parameters ? parameters->floatValue("scale", 1) : 1;
    return true;
}

BaseObject::Split NodeObject::splitObject(float maxWidth, bool /*force*/) {
    if (!node_) return {nullptr, nullptr};
    // A node 100 wide at scale 0.5 needs 50: it fits a maxWidth of 50, but at 49 it goes whole to
    // the rest.
    if (maxWidth < node_->getContentSize().width * scale_) return {nullptr, this};
    return {this, nullptr};
}

eng::Node* NodeObject::buildNode(bool /*force*/) {
    if (!node_) return nullptr;
    node_->setScale(scale_);
    node_->setAnchorPoint({0, 0.5f});
    // The extra reference, dropped later by the autorelease pool, keeps the node alive for the
    // caller if this object goes first.
    node_->retain();
    node_->autorelease();
    return node_.get();
}
