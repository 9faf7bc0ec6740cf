/*
 * Steps the engine's actions with hand-driven frames and compares the node's state with values
 * worked out beforehand. The fixture gives a test a running scene with one node in it; the test
 * runs an action on that node, calls tick with a frame length and an optional frame count, and
 * reads the node back. The expected numbers rest on time moving by those ticks alone. A table
 * covers single actions and simple combinations; the other tests cover callback order, time
 * carried over a round's end, tags, removal during a run and cloning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/support/StageFixture.h"

namespace {

using eng::Node;
using eng::Vec2;

class ActionTest : public eng::test::StageFixture {
  protected:
    void SetUp() override {
        // The base fixture is set up first, because runNewScene comes from it.
        StageFixture::SetUp();
        scene = runNewScene();
        node = Node::create();
        scene->addChild(node);
    }
    eng::Scene* scene = nullptr;
    // A plain pointer: the scene keeps the node alive, so a test that takes it out of the scene
    // needs its own reference.
    Node* node = nullptr;
};

// A node reading tweened values.
class TweenProbe : public Node, public eng::ActionTweenDelegate {
  public:
    // The tween's create call is given no delegate, so it has to reach this method through the
    // node it runs on; that is why the probe is both a node and a delegate.
    void updateTweenAction(float value, const std::string& key) override {
        values.push_back(value);
        keys.push_back(key);
    }
    std::vector<float> values;
    std::vector<std::string> keys;
};

// One case: set the node up, make the action, read the property; expected at start, middle, end.
struct StateCase {
    const char* name;
    std::function<void(Node*)> setup;
    // A function and not a finished action, so that the action is made only when its own case
    // runs, after setup.
    std::function<eng::Action*()> make;
    std::function<float(const Node*)> read;
    // Read before the first tick, after 30 of 60 frames and after all 60, so a case's action has
    // to last exactly one second.
    float start, middle, end;
};

// The middle values follow from half a second of progress. Sequence: the first move is done (10)
// and the second is 0.25 s into its 0.75 s, a third of 30, which gives 20. Spawn: x is 10 after
// its 0.5 s and the scale is half way from 1 to 2, so the sum is 11.5. EaseIn with rate 2 gives
// 0.5 squared, 25 of 100; EaseOut takes the square root, 70.7107. Repeat has finished two of its
// four rounds.
TEST_F(ActionTest, EachActionHasItsStartMiddleAndEndStateAtExactTimes) {
    const StateCase cases[] = {
        {"MoveTo", [](Node* n) { n->setPosition(10, 0); },
         [] {
             return eng::MoveTo::create(1, {30, 0});
         },
         [](const Node* n) { return n->getPositionX(); }, 10, 20, 30},
        {"MoveBy", [](Node* n) { n->setPosition(0, 5); },
         [] {
             return eng::MoveBy::create(1, {0, -10});
         },
         [](const Node* n) { return n->getPositionY(); }, 5, 0, -5},
        {"ScaleTo", [](Node* n) { n->setScale(1); }, [] { return eng::ScaleTo::create(1, 3); },
         [](const Node* n) { return n->getScaleX(); }, 1, 2, 3},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return eng::ScaleBy::create(1, 1, 3); },
         [](const Node* n) { return n->getScaleY(); }, 2, 4, 6},
        {"RotateBy", [](Node*) {}, [] { return eng::RotateBy::create(1, 90); },
         [](const Node* n) { return n->getRotation(); }, 0, 45, 90},
        {"FadeOut", [](Node*) {}, [] { return eng::FadeOut::create(1); },
         [](const Node* n) { return float(n->getOpacity()); }, 255, 128, 0},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return eng::FadeIn::create(1); },
         [](const Node* n) { return float(n->getOpacity()); }, 0, 128, 255},
        {"FadeTo", [](Node* n) { n->setOpacity(100); }, [] { return eng::FadeTo::create(1, 200); },
         [](const Node* n) { return float(n->getOpacity()); }, 100, 150, 200},
        {"TintTo",
         [](Node* n) {
             n->setColor({0, 0, 0});
         },
         [] { return eng::TintTo::create(1, 200, 100, 50); },
         [](const Node* n) { return float(n->getColor().r); }, 0, 100, 200},
        {"Sequence", [](Node*) {},
         [] {
             return eng::Sequence::create(
                 {eng::MoveBy::create(0.25f, {10, 0}), eng::MoveBy::create(0.75f, {30, 0})});
         },
         [](const Node* n) { return n->getPositionX(); }, 0, 20, 40},
        {"Spawn", [](Node*) {},
         [] {
             return eng::Spawn::create(
                 {eng::MoveBy::create(0.5f, {10, 0}), eng::ScaleTo::create(1, 2)});
         },
         [](const Node* n) { return n->getPositionX() + n->getScaleX(); }, 1, 11.5f, 12},
        {"EaseIn", [](Node*) {},
         [] {
             return eng::EaseIn::create(eng::MoveBy::create(1, {100, 0}), 2);
         },
         [](const Node* n) { return n->getPositionX(); }, 0, 25, 100},
        {"EaseOut", [](Node*) {},
         [] {
             return eng::EaseOut::create(eng::MoveBy::create(1, {100, 0}), 2);
         },
         [](const Node* n) { return n->getPositionX(); }, 0, 70.7107f, 100},
        {"EaseInOut", [](Node*) {},
         [] {
             return eng::EaseInOut::create(eng::MoveBy::create(1, {100, 0}), 2);
         },
         [](const Node* n) { return n->getPositionX(); }, 0, 50, 100},
        {"EaseBackInOut", [](Node*) {},
         [] {
             return eng::EaseBackInOut::create(eng::MoveTo::create(1, {100, 0}));
         },
         [](const Node* n) { return n->getPositionX(); }, 0, 50, 100},
        {"Repeat", [](Node*) {},
         [] {
             return eng::Repeat::create(eng::MoveBy::create(0.25f, {10, 0}), 4);
         },
         [](const Node* n) { return n->getPositionX(); }, 0, 20, 40},
        {"DelayTime then Place", [](Node*) {},
         [] {
             return eng::Sequence::create({eng::DelayTime::create(1), eng::Place::create({7, 7})});
         },
         [](const Node* n) { return n->getPositionX(); }, 0, 0, 7},
    };
    const float step = 1 / 60.0f;
    for (const StateCase& c : cases) {
        // The cases share one node, so whatever the last case left running or changed is cleared
        // before setup; an action left over from a failed case would otherwise move the node
        // during the next one.
        node->stopAllActions();
        node->setPosition(0, 0);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->setColor(eng::Color3B::WHITE);
        c.setup(node);
        eng::Action* action = c.make();
        node->runAction(action);
        // No tick has passed yet: starting an action must not change what is read.
        EXPECT_NEAR(c.read(node), c.start, 1e-3f) << c.name << " at start";
        tick(step, 30);
        // The tolerance is wide because opacity is a whole number (half of 255 is 127.5, the table
        // says 128) and because 30 added float steps need not make exactly 0.5.
        EXPECT_NEAR(c.read(node), c.middle, 0.6f) << c.name << " in the middle";
        tick(step, 29);
        // After 59 frames the action must still be running and after the 60th it must be gone, so
        // rounding in the summed steps may neither shorten nor lengthen it by a frame.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name << " one frame before the end";
        tick(step, 1);
        EXPECT_FLOAT_EQ(c.read(node), c.end) << c.name << " at the end";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name << " is done at its duration";
    }
}

TEST_F(ActionTest, SequenceSplitsTimeExactlyAndRunsInstantPartsWhenReached) {
    std::vector<std::string> log;
    node->runAction(eng::Sequence::create({
        eng::CallFunc::create([&] { log.push_back("start"); }),
        eng::MoveTo::create(0.5f, {10, 0}),
        eng::CallFunc::create([&] { log.push_back("middle"); }),
        eng::MoveTo::create(0.5f, {10, 10}),
        eng::Hide::create(),
    }));
    tick(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    // At the boundary the first move is at its end and the second has not moved yet.
    tick(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "middle"}));
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_TRUE(node->isVisible());
    tick(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_FALSE(node->isVisible());
}

// Calls the curve directly, without a node: it dips below 0 early and rises above 1 late, so a
// moved node leaves the range between its two points for a while.
TEST_F(ActionTest, EaseBackInOutOvershootsButKeepsItsEndpoints) {
    auto* ease = eng::EaseBackInOut::create(eng::MoveTo::create(1, {100, 0}));
    EXPECT_FLOAT_EQ(ease->ease(0), 0);
    EXPECT_FLOAT_EQ(ease->ease(1), 1);
    EXPECT_LT(ease->ease(0.1f), 0);
    EXPECT_GT(ease->ease(0.9f), 1);
}

TEST_F(ActionTest, TweenCallsItsDelegateWithKeyAndValues) {
    auto* probe = new TweenProbe;
    // The scene takes its own reference in addChild; autorelease gives up the one from new.
    probe->autorelease();
    scene->addChild(probe);
    probe->runAction(eng::ActionTween::create(1, "width", 10, 20));
    tick(0.5f);
    tick(0.5f);
    // Two ticks give exactly two values, so the start value 10 is not reported by itself: the
    // first value is 15, half way from 10 to 20.
    ASSERT_EQ(probe->values.size(), 2u);
    EXPECT_FLOAT_EQ(probe->values[0], 15);
    EXPECT_FLOAT_EQ(probe->values[1], 20);
    EXPECT_EQ(probe->keys[1], "width");
}

TEST_F(ActionTest, RepeatForeverCarriesTimeOverAndStopsOnlyWhenStopped) {
    node->runAction(eng::RepeatForever::create(eng::MoveBy::create(1, {10, 0})));
    // The second frame ends at 1.5 s, past the end of the one-second round. Its extra 0.5 s must
    // count for the next round, or x would fall short of 30 after 3 s.
    tick(0.75f, 4);  // 3 s
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    tick(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 35);
    node->stopAllActions();
    tick(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 35);
}

// Tag 2 is on two actions: stopActionByTag ends one of them (three running become two), and
// stopAllActionsByTag ends the other, leaving the action with tag 1.
TEST_F(ActionTest, TagsStopSomeActionsAndActionsStartedInAFrameWaitForTheNext) {
    eng::Action* a = node->runAction(eng::MoveBy::create(1, {10, 0}));
    a->setTag(1);
    eng::Action* b = node->runAction(eng::MoveBy::create(1, {0, 10}));
    b->setTag(2);
    eng::Action* c = node->runAction(eng::FadeOut::create(1));
    c->setTag(2);
    EXPECT_EQ(node->getActionByTag(1), a);
    node->stopActionByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // A call that starts another action: the new one is first stepped in the next frame.
    node->stopAllActions();
    node->setPosition(0, 0);
    node->runAction(eng::CallFunc::create([this] {
        node->runAction(eng::MoveBy::create(0.5f, {10, 0}));
    }));
    // This tick only makes the call. Had the new move been stepped in it too, x would already be 5
    // here.
    tick(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    tick(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    tick(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);

    // The same when the call starts an action of a node stepped later in the frame.
    Node* later = Node::create();
    scene->addChild(later);
    node->runAction(eng::CallFunc::create([later] {
        later->runAction(eng::MoveBy::create(0.5f, {10, 0}));
    }));
    // The long delay gives this node a running action of its own, so it already takes part in the
    // frame in which the call adds the move.
    later->runAction(eng::DelayTime::create(10));
    tick(0.25f);
    EXPECT_FLOAT_EQ(later->getPositionX(), 0);
    tick(0.25f);
    EXPECT_FLOAT_EQ(later->getPositionX(), 5);
}

TEST_F(ActionTest, RemoveSelfInASequenceRemovesTheNodeAndEndsTheSequence) {
    int later = 0;
    eng::Ptr<Node> keep = node;  // the scene held the only reference
    node->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), eng::RemoveSelf::create(),
                                           eng::CallFunc::create([&] { ++later; })}));
    // One tick reaches the end of the delay and runs RemoveSelf at once; the CallFunc behind it
    // must not run, neither now nor in the next tick.
    tick(0.1f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    tick(0.1f);
    EXPECT_EQ(later, 0);
}

TEST_F(ActionTest, ClonesRunIndependently) {
    auto* move = eng::MoveBy::create(1, {10, 0});
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(move);
    // The clone is taken from a move that is already running on the first node, and must start
    // afresh on the second. The single tick of 1.5 s covers the 0.5 s delay and the whole
    // one-second move.
    other->runAction(eng::Sequence::create({eng::DelayTime::create(0.5f), move->clone()}));
    tick(1.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(other->getPositionX(), 10);
}

}  // namespace
