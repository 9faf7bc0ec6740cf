#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"
#include "ui/LinearForm.h"

// One variable of the layout's linear system, bound to the value it reads and writes.
class ProxyVar {
  public:
    explicit ProxyVar(std::string variableName) : name(std::move(variableName)) {}
    ProxyVar(const ProxyVar&) = delete;
    ProxyVar& operator=(const ProxyVar&) = delete;
    virtual ~ProxyVar() = default;

    [[nodiscard]] virtual float getValue() const = 0;
    virtual void setValue(float value) = 0;

    const std::string name;
};

// The x of a node's position; setting it moves the node at once.
class PosXProxy : public ProxyVar {
  public:
    PosXProxy(std::string variableName, eng::Node* target);
    [[nodiscard]] float getValue() const override;
    void setValue(float value) override;

    const eng::Ptr<eng::Node> node;
};

// The y of a node's position; setting it moves the node at once.
class PosYProxy : public ProxyVar {
  public:
    PosYProxy(std::string variableName, eng::Node* target);
    [[nodiscard]] float getValue() const override;
    void setValue(float value) override;

    const eng::Ptr<eng::Node> node;
};

// A named rectangle the constraints refer to: its position as forms (a variable or a constant),
// its scaled size and its anchor, all captured when the object is made. The edge and centre
// forms are what the constraint equations are written in.
class BaseLayoutObject {
  public:
    BaseLayoutObject() = default;
    BaseLayoutObject(const BaseLayoutObject&) = delete;
    BaseLayoutObject& operator=(const BaseLayoutObject&) = delete;
    virtual ~BaseLayoutObject() = default;

    // The variables this object contributes, x before y; the object keeps them.
    [[nodiscard]] virtual std::vector<ProxyVar*> proxyVars() const = 0;
    virtual void scaleObject(float factor) = 0;

    [[nodiscard]] LinearForm left() const;
    [[nodiscard]] LinearForm right() const;
    [[nodiscard]] LinearForm centerX() const;
    [[nodiscard]] LinearForm bottom() const;
    [[nodiscard]] LinearForm top() const;
    [[nodiscard]] LinearForm centerY() const;

    LinearForm x;
    LinearForm y;
    float width = 0;
    float height = 0;
    float anchorX = 0;
    float anchorY = 0;
};

// A reference rectangle without a node (the borders and lines of the container).
class FixedObject : public BaseLayoutObject {
  public:
    FixedObject(eng::Vec2 position, eng::Size size, eng::Vec2 anchor);
    [[nodiscard]] std::vector<ProxyVar*> proxyVars() const override { return {}; }
    void scaleObject(float) override {}
};

// A node in the layout: movable (its position becomes two variables) or fixed (its current
// position is a constant the others measure against).
class LayoutNodeObject : public BaseLayoutObject {
  public:
    LayoutNodeObject(eng::Node* target, const std::string& name, bool fixed);
    [[nodiscard]] std::vector<ProxyVar*> proxyVars() const override;
    // Sets the node's scale and measures its size again.
    void scaleObject(float factor) override;

    const eng::Ptr<eng::Node> node;
    const std::unique_ptr<PosXProxy> xProxy;
    const std::unique_ptr<PosYProxy> yProxy;

  private:
    void measure();
};
