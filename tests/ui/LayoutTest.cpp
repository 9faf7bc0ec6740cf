/*
 * Pins down the behaviour of Layout on one to three nodes, with expected positions that can be
 * worked out by hand. Each test fills a container, registers nodes under names, adds constraints
 * and reads the positions after layout(). Together they settle which nodes become children of the
 * container, which may be moved, how null nodes, repeated names and unknown names are treated, and
 * that the order of constraints decides a contradiction.
 */
#include <gtest/gtest.h>

#include "support/LayoutFixture.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/Layout.h"

namespace {

using LayoutTest = LayoutFixture;

TEST_F(LayoutTest, FixedObjectsOfA480By320Container) {
    // The two numbers are the banner's top and the status bar's bottom, and they return in the
    // table as 50 and 300.
    Layout layout(makeContainer(480, 320), 50, 300);
    struct Expected {
        const char* name;
        float left, right, bottom, top;
    };
    // Fixed objects are lines or points: "left" has no width but the full height, "top" no height
    // but the full width. "right2" lies at twice the width, 960.
    const Expected table[] = {
        {"left", 0, 0, 0, 320},         {"right", 480, 480, 0, 320},
        {"top", 0, 480, 320, 320},      {"bottom", 0, 480, 0, 0},
        {"center", 240, 240, 160, 160}, {"right2", 960, 960, 0, 320},
        {"banner-top", 0, 480, 50, 50}, {"status-bar-bottom", 0, 480, 300, 300},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        const BaseLayoutObject* object = layout.objectByName(e.name);
        ASSERT_NE(object, nullptr);
        // Fixed objects contribute no unknowns to the system, so their edges must be plain
        // constants.
        EXPECT_TRUE(object->proxyVars().empty());
        EXPECT_FLOAT_EQ(object->left().constant, e.left);
        EXPECT_FLOAT_EQ(object->right().constant, e.right);
        EXPECT_FLOAT_EQ(object->bottom().constant, e.bottom);
        EXPECT_FLOAT_EQ(object->top().constant, e.top);
        EXPECT_TRUE(object->left().isConstant());
    }
    EXPECT_FLOAT_EQ(layout.objectByName("center")->x.constant, 240);
    EXPECT_FLOAT_EQ(layout.objectByName("center")->y.constant, 160);
    EXPECT_EQ(layout.objectByName("nothing"), nullptr);
}

TEST_F(LayoutTest, MovableNodeContributesNamedVariablesAndMeasuresItsScaledSize) {
    Layout layout(makeContainer(480, 320), 0, 0);
    eng::Node* node = makeNode(40, 20, {0.25f, 1});
    node->setScale(2);
    layout.addChild(node, "title");
    EXPECT_EQ(node->getParent(), container_.get());

    const BaseLayoutObject* object = layout.objectByName("title");
    std::vector<ProxyVar*> variables = object->proxyVars();
    ASSERT_EQ(variables.size(), 2u);
    // Searching from position 0 and finding the text there is a prefix test; more characters may
    // follow the title to make the name unique. Cutting off the first two characters below shows
    // that x and y share the rest.
    EXPECT_EQ(variables[0]->name.rfind("x_ title", 0), 0u);
    EXPECT_EQ(variables[1]->name.rfind("y_ title", 0), 0u);
    EXPECT_EQ(variables[0]->name.substr(2), variables[1]->name.substr(2));
    // The size is taken with the node's scale: 40 by 20 at scale 2 gives 80 by 40.
    EXPECT_EQ(object->width, 80);
    EXPECT_EQ(object->height, 40);
    EXPECT_EQ(object->anchorX, 0.25f);
    EXPECT_EQ(object->anchorY, 1);

    // A second layout never reuses a variable name.
    Layout other(makeContainer(480, 320), 0, 0);
    other.addChild(makeNode(1, 1), "title");
    EXPECT_NE(other.objectByName("title")->proxyVars()[0]->name, variables[0]->name);
}

TEST_F(LayoutTest, NoConstraintsMovesNothing) {
    Layout layout(makeContainer(480, 320), 0, 0);
    eng::Node* node = add(layout, "a", makeNode(10, 10, {0.5f, 0.5f}, {7, 9}));
    layout.layout();
    EXPECT_EQ(node->getPosition(), eng::Vec2(7, 9));
}

TEST_F(LayoutTest, AxisNoConstraintFixesKeepsItsPosition) {
    Layout layout(makeContainer(480, 320), 0, 0);
    eng::Node* node = add(layout, "a", makeNode(10, 10, {0.5f, 0.5f}, {7, 9}));
    // This places x alone, at 480 / 2 = 240. With no equation for y, the node keeps its old 9 and
    // is not reset to 0.
    layout.addConstraint(new CSCenterX("a"));
    layout.layout();
    EXPECT_EQ(node->getPosition(), eng::Vec2(240, 9));
}

TEST_F(LayoutTest, ConstraintOnMissingObjectHasNoEffect) {
    Layout layout(makeContainer(480, 320), 0, 0);
    eng::Node* node = add(layout, "a", makeNode(10, 10, {0.5f, 0.5f}, {7, 9}));
    // One unknown name drops the whole constraint, so "a" is not tied to anything and keeps x = 7.
    // The last constraint shows that later ones still take effect.
    layout.addConstraint(new CSSame("a", "missing"));
    layout.addConstraint(new CSFixY("missing", 3));
    layout.addConstraint(new CSFixY("a", 100));
    layout.layout();
    EXPECT_EQ(node->getPosition(), eng::Vec2(7, 100));
}

TEST_F(LayoutTest, DuplicateNameKeepsTheFirstObject) {
    Layout layout(makeContainer(480, 320), 0, 0);
    eng::Node* first = makeNode(10, 10, {0.5f, 0.5f}, {1, 1});
    eng::Node* second = makeNode(10, 10, {0.5f, 0.5f}, {2, 2});
    layout.addChild(first, "title");
    layout.addChild(second, "title");
    EXPECT_EQ(second->getParent(), container_.get());  // added to the container all the same
    // The name stands for the first node only; the second is a child of the container but cannot
    // be reached by constraints, so it stays at (2, 2).
    layout.addConstraint(new CSFixPos("title", {50, 60}));
    layout.layout();
    EXPECT_EQ(first->getPosition(), eng::Vec2(50, 60));
    EXPECT_EQ(second->getPosition(), eng::Vec2(2, 2));
}

TEST_F(LayoutTest, FixedNodeStaysAndIsMeasuredAgainst) {
    Layout layout(makeContainer(480, 320), 0, 0);
    eng::Node* fixed = makeNode(20, 20, {0, 0}, {10, 20});
    layout.addFixed(fixed, "anchor");
    EXPECT_EQ(fixed->getParent(), container_.get());
    eng::Node* node = add(layout, "a", makeNode(10, 10, {0, 0}));
    // A fixed node has no unknowns, so this becomes a false statement about constants (10 = 300)
    // and is dropped. The next constraint then measures against the node's real position.
    layout.addConstraint(new CSFixPos("anchor", {300, 300}));
    layout.addConstraint(new CSSame("a", "anchor"));
    layout.layout();
    EXPECT_EQ(fixed->getPosition(), eng::Vec2(10, 20));
    EXPECT_EQ(node->getPosition(), eng::Vec2(10, 20));
}

TEST_F(LayoutTest, ExternalNodesAreMovedButNotAdopted) {
    Layout layout(makeContainer(480, 320), 0, 0);
    // Held by a smart pointer because no other node has the menu as a child. The item must keep
    // this parent after the layout.
    eng::Ptr<eng::Node> menu = makeNode(0, 0, {0, 0});
    eng::Node* item = makeNode(100, 40);
    menu->addChild(item);
    eng::Node* reference = makeNode(10, 10, {0.5f, 0.5f}, {5, 6});
    layout.addExt(item, "item");
    // Registered as a reference only: it has no parent and gets none, yet its y of 6 can be used
    // by the item.
    layout.addExtFixed(reference, "reference");
    layout.addConstraint(new CSAlignPosX("item", "center"));
    layout.addConstraint(new CSSameY("item", "reference"));
    layout.layout();
    EXPECT_EQ(item->getParent(), menu.get());
    EXPECT_EQ(reference->getParent(), nullptr);
    EXPECT_EQ(item->getPosition(), eng::Vec2(240, 6));
}

TEST_F(LayoutTest, NullNodesAreIgnored) {
    Layout layout(makeContainer(480, 320), 0, 0);
    layout.addChild(nullptr, "a");
    // Null is refused on each of these routes before a name is taken, so the lookups below find
    // nothing and the container stays empty.
    layout.addFixed(nullptr, 3, "b");
    layout.addExt(nullptr, "c");
    EXPECT_EQ(layout.objectByName("a"), nullptr);
    EXPECT_EQ(layout.objectByName("b"), nullptr);
    EXPECT_EQ(layout.objectByName("c"), nullptr);
    EXPECT_EQ(container_->getChildrenCount(), 0u);
}

TEST_F(LayoutTest, EarlierConstraintWinsAContradiction) {
    Layout layout(makeContainer(480, 320), 0, 0);
    eng::Node* node = add(layout, "a", makeNode(10, 10));
    layout.addConstraint(new CSFixX("a", 10));
    // Constraints rank in the order they were added. Once x = 10 is settled, this one can no
    // longer hold and is ignored; neither an average nor the last value is used.
    layout.addConstraint(new CSFixX("a", 20));
    layout.layout();
    EXPECT_EQ(node->getPositionX(), 10);
}

TEST_F(LayoutTest, PairCentredAsAGroupIsSymmetric) {
    Layout layout(makeContainer(480, 320), 0, 0);
    eng::Node* no = add(layout, "no", makeNode(100, 40));
    eng::Node* yes = add(layout, "yes", makeNode(100, 40));
    layout.addConstraint(new CSCenterEdgesX("no", "yes"));
    // The gap is 0.15 * 480 = 72, so the pair spans 100 + 72 + 100 = 272 and leaves margins of
    // 104. The centres are then 104 + 50 = 154 and 480 - 154 = 326.
    layout.addConstraint(new CSRightX("yes", "no", 0.15f));
    layout.layout();
    EXPECT_FLOAT_EQ(no->getPositionX(), 154);
    EXPECT_FLOAT_EQ(yes->getPositionX(), 326);
    EXPECT_FLOAT_EQ(no->getPositionX() - 50, 480 - (yes->getPositionX() + 50));
}

TEST_F(LayoutTest, UnderAnotherAtAGapOfTheHeight) {
    Layout layout(makeContainer(480, 320), 0, 0);
    layout.addFixed(makeNode(50, 20, {0.5f, 0}, {100, 200}), "a");
    eng::Node* b = add(layout, "b", makeNode(60, 40));
    // The bottom edge of "a" is 200, as its anchor is at the bottom. A gap of 0.01 * 320 = 3.2
    // puts the top of "b" at 196.8, and half its height lower is 176.8.
    layout.addConstraint(new CSUnderY("b", "a", 0.01f));
    layout.layout();
    EXPECT_FLOAT_EQ(b->getPositionY(), 176.8f);
}

TEST_F(LayoutTest, ChainThroughALaterPlacedNodeIsSolvedExactly) {
    Layout layout(makeContainer(480, 320), 0, 0);
    add(layout, "a", makeNode(60, 30, {0, 0}));
    add(layout, "b", makeNode(80, 30, {0.5f, 0.5f}));
    add(layout, "c", makeNode(40, 50, {1, 1}));
    // The gaps are 9.6 and 14.4, so the row is 60 + 80 + 40 + 24 = 204 wide and runs from 138 to
    // 342. The first equation holds two unknowns that only the later ones settle. The last
    // constraint names "a" twice to centre it vertically.
    std::vector<Constraint*> constraints = {
        new CSCenterEdgesX("a", "c"),  // refers to c before c is placed
        new CSRight("b", "a", 0.02f),
        new CSRight("c", "b", 0.03f),
        new CSCenterEdgesY("a", "a"),
    };
    for (Constraint* constraint : constraints) layout.addConstraint(constraint);
    layout.layout();
    // The constraints give their equations again, now to be evaluated at the solved positions;
    // zero means that the equation holds.
    for (Constraint* constraint : constraints)
        for (const LinearForm& equation : constraint->generateConstraints(&layout))
            EXPECT_NEAR(valueOf(layout, equation), 0, 1e-3);
    const BaseLayoutObject* a = layout.objectByName("a");
    EXPECT_NEAR(valueOf(layout, a->left()),
                480 - valueOf(layout, layout.objectByName("c")->right()), 1e-3);
}

TEST_F(LayoutTest, LayoutCanRunAgainAfterTheContainerGrows) {
    Layout layout(makeContainer(480, 320), 0, 0);
    eng::Node* node = add(layout, "a", makeNode(10, 10));
    layout.addConstraint(new CSRelPos("a", {0.5f, 0.25f}));
    layout.layout();
    EXPECT_EQ(node->getPosition(), eng::Vec2(240, 80));
    // The container's size is read on each run and not remembered from construction, so the same
    // constraint now gives 0.5 * 960 = 480 and 0.25 * 640 = 160.
    container_->setContentSize({960, 640});
    layout.layout();
    EXPECT_EQ(node->getPosition(), eng::Vec2(480, 160));
}

}  // namespace
