/*
 * Checks a scene-graph node through its public calls: coordinate conversion, bounding boxes, child
 * order and lookup, cascading opacity and colour, and the life of actions and schedules. The
 * layout tests work on free-standing nodes, while the life-cycle tests put a scene on the shared
 * Stage and move time forward by hand with tick(). Going on stage lets a node's actions and
 * schedules run, leaving it pauses them, and removal with cleanup drops them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/support/LifeCycleLogger.h"
#include "engine/support/StageFixture.h"

namespace {

using eng::Node;
using eng::Vec2;

class NodeTest : public eng::test::StageFixture {};

// Compares with a tolerance because scaling and above all rotation leave small float residues: the
// cosine of 90 degrees does not come out as exactly 0.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

using Recorder = eng::test::LifeCycleLogger<Node>;

TEST_F(NodeTest, ConversionsFollowAnchorScaleAndRotation) {
    Node* parent = Node::create();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(100, 200);
    parent->setScale(2);
    // The parent's lower left corner lands at 100 - 2 * 100, 200 - 2 * 50.
    expectNear(parent->convertToWorldSpace({0, 0}), {-100, 100});
    // World (100, 200) is where the anchor sits, so in node space it is half the content size,
    // (100, 50). The AR forms measure from the anchor instead: the same point becomes (0, 0), and
    // (10, 0) goes to 100 + 2 * 10 = 120.
    expectNear(parent->convertToNodeSpace({100, 200}), {100, 50});
    expectNear(parent->convertToNodeSpaceAR({100, 200}), {0, 0});
    expectNear(parent->convertToWorldSpaceAR({10, 0}), {120, 200});

    Node* child = Node::create();
    child->setContentSize({10, 10});
    child->setPosition(20, 30);
    parent->addChild(child);
    // The parent's corner is at (-100, 100) and its scale of 2 applies to the child's position:
    // -100 + 2 * 20 = -60 and 100 + 2 * 30 = 160.
    expectNear(child->convertToWorldSpace({0, 0}), {-60, 160});
    expectNear(child->convertToNodeSpace({-60, 160}), {0, 0});
    eng::Touch touch(1, {-40, 180});
    // The touch is 20 world units right of and above the child's corner, which the inherited scale
    // of 2 turns into 10 local units.
    expectNear(child->convertTouchToNodeSpace(&touch), {10, 10});

    // Rotation is clockwise: a point on the x axis goes down.
    Node* rotated = Node::create();
    rotated->setRotation(90);
    expectNear(rotated->convertToWorldSpace({10, 0}), {0, -10});
    expectNear(rotated->convertToNodeSpace({0, -10}), {10, 0});

    // Hit tests follow the same transforms: the child covers world x -60..-40, y 160..180.
    EXPECT_TRUE(child->hitTest({-60, 160}));
    // The far corner still counts as a hit, so the edges are inclusive on both sides; one unit
    // further right is a miss.
    EXPECT_TRUE(child->hitTest({-40, 180}));
    EXPECT_FALSE(child->hitTest({-39, 170}));
}

TEST_F(NodeTest, BoundingBoxIsTheTransformedContentInTheParentsSpace) {
    struct Case {
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        eng::Rect expected;
    } cases[] = {
        {{0, 0}, 1, 1, 0, {50, 60, 40, 20}},        {{0.5f, 0.5f}, 1, 1, 0, {30, 50, 40, 20}},
        {{1, 1}, 2, 0.5f, 0, {-30, 50, 80, 10}},    {{0.5f, 0.5f}, 1, 1, 90, {40, 40, 20, 40}},
        {{0.5f, 0.5f}, -1, 1, 0, {30, 50, 40, 20}},
    };
    // The box starts at position - anchor * scaled size. With anchor (1, 1) and scales 2 and 0.5
    // the size is 80 x 10 and the origin 50 - 80 = -30, 60 - 10 = 50. A quarter turn about the
    // centre swaps width and height, and a negative scale must still give a positive width.
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize({40, 20});
        node->setPosition(50, 60);
        node->setAnchorPoint(c.anchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        eng::Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3f) << c.rotation << " " << c.scaleX;
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3f);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3f);
    }
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    std::vector<Node*> order;
    for (const auto& child : parent->getChildren()) order.push_back(child.get());
    EXPECT_EQ(order, (std::vector<Node*>{b, d, a, c}));
    // A node given a new z-order goes after the others of that z-order.
    a->setLocalZOrder(1);
    // The z-order of a was 1 already, yet setting it again moves a behind c. Setting an equal
    // value is therefore not a no-op.
    EXPECT_EQ(parent->getChildren().back().get(), a);
    d->setLocalZOrder(5);
    EXPECT_EQ(parent->getChildren().back().get(), d);
}

TEST_F(NodeTest, FindsAndRemovesChildrenByTagAndName) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    Node* named = Node::create();
    parent->addChild(tagged, 0, 7);
    parent->addChild(named, 0, "title");
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByName("title"), named);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(tagged->getParent(), nullptr);
    parent->removeChildByName("title");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    // Without cascading, the child ignores the parent's 128 and its colour.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B::WHITE);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    child->setOpacity(128);
    // Displayed opacity is the product of both values over 255: 128 * 128 / 255 is about 64.25,
    // shown as 64. The child is white, so the parent's colour comes through unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (eng::Color3B{255, 0, 128}));
    // The child does not cascade, so the grandchild keeps its own values.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    child->setCascadeOpacityEnabled(true);
    // Enabling the cascade updates the descendants at once. The grandchild takes the child's
    // displayed 64, not its own set value of 128, so the parent's share is included.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    // A node added under a cascading parent takes its values; removed, it is itself again.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, LifeCycleCallsReachChildrenInOrder) {
    std::vector<std::string> log;
    eng::Scene* scene = eng::Scene::create();
    Recorder* parent = Recorder::create("parent", &log);
    parent->addChild(Recorder::create("child", &log));
    scene->addChild(parent);
    // Adding nodes to a scene that is not running triggers no life-cycle call.
    EXPECT_TRUE(log.empty());

    eng::Stage::instance().runWithScene(scene);
    // Entering and appearing run from the children up, and the whole tree has entered before
    // anything appears.
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent", "appeared child",
                                             "appeared parent"}));
    EXPECT_TRUE(parent->isRunning());

    log.clear();
    Recorder* late = Recorder::create("late", &log);
    parent->addChild(late);
    // The parent is already running, so a late child goes through both steps inside addChild.
    EXPECT_EQ(log, (std::vector<std::string>{"enter late", "appeared late"}));

    log.clear();
    parent->removeFromParent();
    // Removal runs from the parent down, one full pass over the subtree for each stage, with
    // siblings in child order. Cleanup comes last, after every node has exited.
    EXPECT_EQ(log, (std::vector<std::string>{"leaving parent", "leaving child", "leaving late",
                                             "exit parent", "exit child", "exit late",
                                             "cleanup parent", "cleanup child", "cleanup late"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndSchedules) {
    eng::Scene* scene = eng::Scene::create();
    eng::Stage::instance().runWithScene(scene);
    Node* kept = Node::create();
    Node* cleaned = Node::create();
    Node* grandchild = Node::create();
    cleaned->addChild(grandchild);
    int ticks = 0;
    for (Node* node : {kept, cleaned, grandchild}) {
        // The grandchild already has a parent, cleaned, and comes on stage through it.
        if (node != grandchild) scene->addChild(node);
        node->runAction(eng::MoveBy::create(10, {10, 0}));
        node->schedule([&](float) { ++ticks; }, 0, "tick");
    }
    kept->removeFromParent(false);
    cleaned->removeFromParent(true);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("tick"));
    // Cleanup goes down the subtree: the grandchild loses its action and schedule although only
    // its parent was removed.
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(grandchild->isScheduled("tick"));

    // The kept node is paused while off stage and runs again when it comes back.
    tick(1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(kept->getPositionX(), 0);
    scene->addChild(kept);
    tick(1);
    EXPECT_EQ(ticks, 1);
    // The move covers 10 units in 10 seconds, so one second gives 1. The second spent off stage is
    // not made up for.
    EXPECT_FLOAT_EQ(kept->getPositionX(), 1);
}

TEST_F(NodeTest, NodeLeavesNoDanglingSchedulesWhenDestroyed) {
    int calls = 0;
    {
        // Nothing retains the node, so the end of this pool destroys it before the tick below.
        eng::AutoreleasePool local;
        Node* node = Node::create();
        node->schedule([&](float) { ++calls; }, 0, "tick");
    }
    tick(0.1f);
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeTest, PausedNodeHoldsItsActionsAndSchedulesUntilResumed) {
    eng::Scene* scene = runNewScene();
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    // Pausing comes first on purpose: a schedule or action added to a paused node must start out
    // held as well.
    node->pause();
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(eng::MoveBy::create(1, {10, 0}));
    tick(0.5f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    node->resume();
    tick(0.5f);
    EXPECT_EQ(ticks, 1);
    // Half of the one-second move by 10. Had the paused half second counted, the node would be at
    // 10.
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
}

}  // namespace
