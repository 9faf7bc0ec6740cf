#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ptr.h"
#include "engine/scene/Node.h"
#include "ui/Layout.h"

// A container of a chosen size and plain nodes of chosen sizes and anchors, for layout tests.
class LayoutFixture : public ::testing::Test {
  protected:
    static eng::Node* makeNode(float width, float height, eng::Vec2 anchor = {0.5f, 0.5f},
                               eng::Vec2 position = {}) {
        eng::Node* node = eng::Node::create();
        node->setContentSize({width, height});
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        return node;
    }

    eng::Node* makeContainer(float width, float height) {
        container_ = makeNode(width, height, {0, 0});
        return container_;
    }

    // Adds a movable child and remembers its name for `valueOf`.
    eng::Node* add(Layout& layout, const std::string& name, eng::Node* node) {
        layout.addChild(node, name);
        names_.push_back(name);
        return node;
    }

    void forgetNames() { names_.clear(); }

    // The value of a form at the nodes' current positions (the equation's residual).
    float valueOf(const Layout& layout, const LinearForm& form) const {
        float value = form.constant;
        for (const Monomial& term : form.terms)
            value += term.coefficient * variable(layout, term.name);
        return value;
    }

    eng::AutoreleasePool pool_;
    eng::Ptr<eng::Node> container_;

  private:
    float variable(const Layout& layout, const std::string& variableName) const {
        for (const std::string& name : names_)
            for (ProxyVar* proxy : layout.objectByName(name)->proxyVars())
                if (proxy->name == variableName) return proxy->getValue();
        ADD_FAILURE() << "no variable " << variableName;
        return 0;
    }

    std::vector<std::string> names_;
};
