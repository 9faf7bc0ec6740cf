/*
 * Gives the layout its rectangles: edges and centres are derived from a position form, a size and
 * an anchor, and proxies link the variables in those forms to node coordinates. A fixed object has
 * constant forms and no variables. A movable node's two forms hold one variable each, named as its
 * proxy, so a solved value set on the proxy places the node.
 */
#include "ui/LayoutObjects.h"

#include "ui/NodeGeometry.h"

PosXProxy::PosXProxy(std::string variableName, eng::Node* target)
    : ProxyVar(std::move(variableName)), node(target) {}

float PosXProxy::getValue() const { return node->getPositionX(); }

// The other coordinate is passed back unchanged, so the two axes can be solved separately.
void PosXProxy::setValue(float value) { node->setPosition(value, node->getPositionY()); }

PosYProxy::PosYProxy(std::string variableName, eng::Node* target)
    : ProxyVar(std::move(variableName)), node(target) {}

float PosYProxy::getValue() const { return node->getPositionY(); }

void PosYProxy::setValue(float value) { node->setPosition(node->getPositionX(), value); }

// With x 100, width 40 and anchor 0.5, left() is 80, right() 120 and centerX() 100.
LinearForm BaseLayoutObject::left() const { return x - anchorX * width; }

LinearForm BaseLayoutObject::right() const { return x + (1 - anchorX) * width; }

LinearForm BaseLayoutObject::centerX() const { return x + (0.5f - anchorX) * width; }

LinearForm BaseLayoutObject::bottom() const { return y - anchorY * height; }

LinearForm BaseLayoutObject::top() const { return y + (1 - anchorY) * height; }

LinearForm BaseLayoutObject::centerY() const { return y + (0.5f - anchorY) * height; }

namespace {

LinearForm constantForm(float value) {
    LinearForm form;
    form.constant = value;
    return form;
}

// Shared by every layout of the process, so that variable names never repeat.
unsigned nextSerial = 1;

}  // namespace

FixedObject::FixedObject(eng::Vec2 position, eng::Size size, eng::Vec2 anchor) {
    x = constantForm(position.x);
    y = constantForm(position.y);
    width = size.width;
    height = size.height;
    anchorX = anchor.x;
    anchorY = anchor.y;
}

namespace {

std::unique_ptr<PosXProxy> makeXProxy(eng::Node* node, const std::string& name, bool fixed) {
    if (fixed) return nullptr;
    return std::make_unique<PosXProxy>("x_ " + name + std::to_string(nextSerial), node);
}

std::unique_ptr<PosYProxy> makeYProxy(eng::Node* node, const std::string& name, bool fixed) {
    if (fixed) return nullptr;
    return std::make_unique<PosYProxy>("y_ " + name + std::to_string(nextSerial), node);
}

}  // namespace

LayoutNodeObject::LayoutNodeObject(eng::Node* target, const std::string& name, bool fixed)
    : node(target),
      xProxy(makeXProxy(target, name, fixed)),
      yProxy(makeYProxy(target, name, fixed)) {
    // Set in the body because the proxies do not exist yet when the base class is built; only a
    // movable node has a proxy to take the name from.
    x = fixed ? constantForm(target->getPositionX()) : LinearForm(xProxy->name, 1);
    y = fixed ? constantForm(target->getPositionY()) : LinearForm(yProxy->name, 1);
    measure();
    anchorX = target->getAnchorPoint().x;
    anchorY = target->getAnchorPoint().y;
    // Raised after both proxies are made, so that x and y share one number.
    ++nextSerial;
}

std::vector<ProxyVar*> LayoutNodeObject::proxyVars() const {
    if (!xProxy || !yProxy) return {};
    return {xProxy.get(), yProxy.get()};
}

void LayoutNodeObject::scaleObject(float factor) {
    // Equations generated earlier keep the old size, so scale before layout() collects them.
    node->setScale(factor);
    measure();
}

void LayoutNodeObject::measure() {
    eng::Size size = scaledSize(node);
    width = size.width;
    height = size.height;
}
