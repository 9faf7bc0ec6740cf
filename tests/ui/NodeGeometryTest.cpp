/*
 * Checks functions that measure nodes and scale them to a limit. Nodes of known size come from
 * makeNode, get a position, anchor or scale, and are compared with values worked out by hand. The
 * scaling cases share one table, with a fresh node for every row so that no scale carries over.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "support/LayoutFixture.h"
#include "ui/NodeGeometry.h"

namespace {

// Plain nodes of chosen sizes in an autorelease pool.
using NodeGeometryTest = LayoutFixture;

// The centre is in the node's own unscaled space, half of 40 by 20. The corner is in the parent's:
// an 80 by 40 box centred on (100, 100) starts at (60, 80).
TEST_F(NodeGeometryTest, MeasuresInTheParentsSpace) {
    eng::Node* node = makeNode(40, 20);
    node->setPosition(100, 100);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setScale(2);
    EXPECT_EQ(center(node), eng::Vec2(20, 10));
    EXPECT_EQ(scaledSize(node), eng::Size(80, 40));
    EXPECT_EQ(leftBottomCorner(node), eng::Vec2(60, 80));

    node->setScaleX(0.5f);
    EXPECT_EQ(scaledSize(node), eng::Size(20, 40));
}

TEST_F(NodeGeometryTest, ChildrenSizeHoldsTheOriginAndEveryChild) {
    eng::Node* parent = makeNode(0, 0);
    EXPECT_EQ(computeChildrenSize(parent), eng::Size(0, 0));
    eng::Node* a = makeNode(10, 10, {0, 0}, {20, 30});
    eng::Node* b = makeNode(10, 20);
    b->setAnchorPoint({1, 1});
    b->setScale(2);
    b->setPosition(50, 10);  // spans 30 … 50 and −30 … 10
    parent->addChild(a);
    parent->addChild(b);
    // Child a reaches up to 40 and b down to −30, so the height is 70. The width counts from the
    // origin, not from a's left edge at 20, and ends at 50.
    EXPECT_EQ(computeChildrenSize(parent), eng::Size(50, 70));
}

TEST_F(NodeGeometryTest, ScalingOnlyShrinksUnlessFitted) {
    struct Case {
        const char* label;
        float width, height;
        void (*scale)(eng::Node*);
        float expected;
    };
    // With two limits the smaller ratio decides: 100 / 400 gives 0.25, and 60 / 50 gives 1.2
    // because fitNode may enlarge up to its last argument.
    const Case cases[] = {
        {"scaleNode shrinks", 200, 10, [](eng::Node* n) { scaleNode(n, 100); }, 0.5f},
        {"scaleNode keeps", 200, 10, [](eng::Node* n) { scaleNode(n, 300); }, 1},
        {"scaleNode ignores a tiny limit", 200, 10, [](eng::Node* n) { scaleNode(n, 0.005f); }, 1},
        {"scaleNodeFull by width", 200, 50, [](eng::Node* n) { scaleNodeFull(n, 100, 100); }, 0.5f},
        {"scaleNodeFull by height", 50, 400,
         [](eng::Node* n) {
             scaleNodeFull(n, {100, 100});
         },
         0.25f},
        {"scaleNodeFull keeps", 50, 50, [](eng::Node* n) { scaleNodeFull(n, 100, 100); }, 1},
        {"scaleNodeFull negative limit", 200, 50, [](eng::Node* n) { scaleNodeFull(n, -1, 100); },
         1},
        {"scaleNodeFull empty node", 0, 50, [](eng::Node* n) { scaleNodeFull(n, 10, 10); }, 1},
        {"fitNode capped", 50, 50, [](eng::Node* n) { fitNode(n, 100, 100, 1.5f); }, 1.5f},
        {"fitNode capped small", 10, 10, [](eng::Node* n) { fitNode(n, 100, 100, 1.5f); }, 1.5f},
        {"fitNode grows", 50, 50, [](eng::Node* n) { fitNode(n, 100, 60, 3); }, 1.2f},
        {"fitNode shrinks", 400, 50, [](eng::Node* n) { fitNode(n, 100, 100, 3); }, 0.25f},
        {"fitNode negative scale", 50, 50, [](eng::Node* n) { fitNode(n, 100, 100, -1); }, 1},
    };
    for (const Case& c : cases) {
        eng::Node* node = makeNode(c.width, c.height);
        c.scale(node);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.expected) << c.label;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.expected) << c.label;
    }
    // Null nodes must be accepted: these calls pass by returning without a crash.
    scaleNode(nullptr, 10);
    scaleNodeFull(nullptr, 10, 10);
    fitNode(nullptr, 10, 10, 1);
}

}  // namespace
