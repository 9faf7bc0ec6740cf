/*
 * Feeds touches, keys and custom events straight into the dispatcher and compares what the
 * listeners wrote down. The fixture runs a fresh scene and fetches the stage's dispatcher; the
 * helper listeners append their name and the event to one shared log, so a single comparison shows
 * who was called, in which order, and who was not. Nodes with chosen z orders set the priority
 * among scene listeners. The tests cover ordering, claiming and swallowing, skipped listeners,
 * changes made during a dispatch, and events stopped or sent by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/support/StageFixture.h"

namespace {

using eng::EventListenerTouchOneByOne;
using eng::Node;

class EventDispatcherTest : public eng::test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Needs the stage that the base SetUp prepares, as does the dispatcher fetched after it.
        scene = runNewScene();
        dispatcher = eng::Stage::instance().getEventDispatcher();
    }

    // A touch listener that logs under `name` and claims touches when `claims`.
    EventListenerTouchOneByOne* listener(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](eng::Touch*, eng::Event*) {
            log.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](eng::Touch*, eng::Event*) {
            log.push_back(name + " moved");
        };
        l->onTouchEnded = [this, name](eng::Touch*, eng::Event*) {
            log.push_back(name + " ended");
        };
        l->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) {
            log.push_back(name + " cancelled");
        };
        return l;
    }
    Node* addNode(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // Both calls use touch id 1, which ties the end to the claim made at the beginning.
    void tap() {
        dispatcher->dispatchTouchBegan(1, {10, 10});
        dispatcher->dispatchTouchEnded(1, {10, 10});
    }

    eng::Scene* scene = nullptr;
    eng::EventDispatcher* dispatcher = nullptr;
    // Shared by all the helper listeners; a test with two parts clears it in between.
    std::vector<std::string> log;
};

// The nodes are drawn in the order back, behind, middle, front, and touches go the other way
// round. Fixed priorities run from low to high on both sides of the scene's listeners. The
// listeners are added in a mixed order, so the order of adding can't produce the expected log, and
// none claims, so the touch reaches all of them.
TEST_F(EventDispatcherTest, FixedNegativeThenSceneGraphTopFirstThenFixedPositive) {
    Node* back = addNode(scene, 0);
    Node* front = addNode(scene, 2);
    Node* middle = addNode(scene, 1);
    Node* behindParent = addNode(middle, -1);  // drawn before its parent
    dispatcher->addEventListenerWithFixedPriority(listener("fixed+5", false, false), 5);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("back", false, false), back);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("middle", false, false), middle);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("behind", false, false),
                                                       behindParent);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("front", false, false), front);
    dispatcher->addEventListenerWithFixedPriority(listener("fixed-1", false, false), -1);
    dispatcher->addEventListenerWithFixedPriority(listener("fixed-9", false, false), -9);
    dispatcher->addEventListenerWithFixedPriority(listener("fixed+1", false, false), 1);
    dispatcher->dispatchTouchBegan(1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-9 began", "fixed-1 began", "front began",
                                             "middle began", "behind began", "back began",
                                             "fixed+1 began", "fixed+5 began"}));
}

// The bottom listener would claim the touch too, but it is never asked: the top one claims and
// swallows it, and so also gets the end alone.
TEST_F(EventDispatcherTest, SwallowingClaimHidesTheTouchFromLaterListeners) {
    Node* bottom = addNode(scene, 0);
    Node* top = addNode(scene, 1);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("bottom", true, false), bottom);
    auto* topListener = listener("top", true, true);
    dispatcher->addEventListenerWithSceneGraphPriority(topListener, top);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top ended"}));

    // Without swallowing both claim it, and both hear its end.
    log.clear();
    // Changed on a listener that is already added; it must hold from the next touch on.
    topListener->setSwallowTouches(false);
    tap();
    EXPECT_EQ(log,
              (std::vector<std::string>{"top began", "bottom began", "top ended", "bottom ended"}));
}

TEST_F(EventDispatcherTest, OnlyTheClaimingListenerHearsMovedEndedAndCancelled) {
    Node* a = addNode(scene, 1);
    Node* b = addNode(scene, 0);
    // This one is set to swallow but does not claim, so the touch still goes on to the listener
    // below.
    dispatcher->addEventListenerWithSceneGraphPriority(listener("a", false, true), a);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("b", true, true), b);
    dispatcher->dispatchTouchBegan(1, {0, 0});
    // The claimant keeps the touch even when the node order changes meanwhile.
    b->setLocalZOrder(5);
    dispatcher->dispatchTouchMoved(1, {5, 0});
    dispatcher->dispatchTouchCancelled(1, {5, 0});
    dispatcher->dispatchTouchEnded(1, {5, 0});  // already over: nobody hears it
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "b began", "b moved", "b cancelled"}));

    // A touch that begins again without having ended cancels the earlier claim first.
    log.clear();
    // The node of the claiming listener is now at z order 5, above the other. It is asked first
    // and swallows the touch, so the other listener no longer appears in the log.
    dispatcher->dispatchTouchBegan(2, {0, 0});
    dispatcher->dispatchTouchBegan(2, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"b began", "b cancelled", "b began"}));
}

TEST_F(EventDispatcherTest, TouchesGiveLocationsInDesignPoints) {
    Node* node = addNode(scene);
    auto* l = EventListenerTouchOneByOne::create();
    std::vector<eng::Vec2> seen;
    // The comma expression stores the location and then returns true; without the claim the moved
    // callback would hear nothing.
    l->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        return seen.push_back(t->getLocation()), true;
    };
    l->onTouchMoved = [&](eng::Touch* t, eng::Event*) {
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getStartLocation());
        seen.push_back(t->getLocation());
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    dispatcher->dispatchTouchBegan(3, {1, 2});
    dispatcher->dispatchTouchMoved(3, {3, 4});
    dispatcher->dispatchTouchMoved(3, {5, 6});
    // One location from the beginning and three from each move. In the second move the previous
    // location is {3, 4}, the last move's, while the start stays {1, 2}.
    EXPECT_EQ(seen,
              (std::vector<eng::Vec2>{{1, 2}, {1, 2}, {1, 2}, {3, 4}, {3, 4}, {1, 2}, {5, 6}}));
}

// Four listeners would all claim, but three are ruled out: one node's parent is hidden though the
// node itself is not, one node was never added to the scene, and one listener is disabled although
// it shares its node with the one that answers.
TEST_F(EventDispatcherTest, ListenersOfHiddenOrStoppedNodesAndDisabledListenersAreSkipped) {
    Node* hiddenParent = addNode(scene);
    Node* inHidden = addNode(hiddenParent);
    hiddenParent->setVisible(false);
    Node* offStage = Node::create();
    Node* plain = addNode(scene);
    auto* disabled = listener("disabled", true, false);
    disabled->setEnabled(false);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("hidden", true, false), inHidden);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("off stage", true, false),
                                                       offStage);
    dispatcher->addEventListenerWithSceneGraphPriority(disabled, plain);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("plain", true, false), plain);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"plain began", "plain ended"}));

    log.clear();
    // A tap on a disabled dispatcher is dropped and not kept for later: after it is enabled again,
    // one tap gives just its own two entries.
    dispatcher->setEnabled(false);
    tap();
    EXPECT_TRUE(log.empty());
    dispatcher->setEnabled(true);
    tap();
    EXPECT_EQ(log.size(), 2u);
}

// The top listener runs first and, in the middle of the dispatch, removes the listener that is due
// next, takes that one's node out of the scene and adds another listener to its own node. Neither
// the removed nor the new one may hear this touch.
TEST_F(EventDispatcherTest, RemovingListenersDuringDispatchIsSafe) {
    Node* top = addNode(scene, 1);
    Node* bottom = addNode(scene, 0);
    auto* bottomListener = listener("bottom", true, false);
    auto* topListener = EventListenerTouchOneByOne::create();
    topListener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        log.push_back("top began");
        dispatcher->removeEventListener(bottomListener);
        bottom->removeFromParent();
        dispatcher->addEventListenerWithSceneGraphPriority(listener("new", true, false), top);
        // Not claiming lets the dispatch go on to later listeners, so the short log is not the
        // work of a swallowed touch.
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(topListener, top);
    dispatcher->addEventListenerWithSceneGraphPriority(bottomListener, bottom);
    dispatcher->dispatchTouchBegan(1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"top began"}));
    // A node going away takes its listeners with it.
    std::size_t before = dispatcher->listenerCount();
    top->removeFromParent();
    tick(0);
    // Two fewer: the listener that was on the top node from the start and the one added to it
    // during the dispatch.
    EXPECT_EQ(dispatcher->listenerCount(), before - 2);
}

// The press is heard by the first listener, the only one with a pressed callback. The release
// passes it by, reaches the second, which stops the event, and so never gets to the third, whose
// fixed priority 2 comes after 1.
TEST_F(EventDispatcherTest, KeysReachEveryKeyboardListenerUntilOneStopsThem) {
    std::vector<std::string> keys;
    auto* first = eng::EventListenerKeyboard::create();
    first->onKeyPressed = [&](eng::KeyCode key, eng::Event*) {
        keys.push_back("first " + std::to_string(int(key)));
    };
    auto* second = eng::EventListenerKeyboard::create();
    second->onKeyReleased = [&](eng::KeyCode key, eng::Event* event) {
        keys.push_back("second " + std::to_string(int(key)));
        event->stopPropagation();
    };
    auto* third = eng::EventListenerKeyboard::create();
    third->onKeyReleased = [&](eng::KeyCode, eng::Event*) { keys.push_back("third"); };
    dispatcher->addEventListenerWithSceneGraphPriority(first, addNode(scene));
    dispatcher->addEventListenerWithFixedPriority(second, 1);
    dispatcher->addEventListenerWithFixedPriority(third, 2);
    dispatcher->dispatchKey(eng::KeyCode::BACK, true);
    dispatcher->dispatchKey(eng::KeyCode::BACK, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"first 6", "second 6"}));
}

TEST_F(EventDispatcherTest, CustomEventsGoToListenersOfTheirName) {
    std::vector<std::string> got;
    // Passed on as an untyped pointer, so it has to live through the dispatch, and the callback
    // must cast it back to the type it was sent as.
    int payload = 42;
    dispatcher->addCustomEventListener("saved", [&](eng::EventCustom* e) {
        got.push_back(e->getEventName() + " " +
                      std::to_string(*static_cast<int*>(e->getUserData())));
    });
    auto* other = dispatcher->addCustomEventListener(
        "other", [&](eng::EventCustom*) { got.push_back("other"); });
    dispatcher->dispatchCustomEvent("saved", &payload);
    // Takes out a single listener by its pointer before its event is sent, so "other" is never
    // written down; further below all listeners of one name go together.
    dispatcher->removeEventListener(other);
    dispatcher->dispatchCustomEvent("other");
    EXPECT_EQ(got, (std::vector<std::string>{"saved 42"}));
    dispatcher->removeCustomEventListeners("saved");
    dispatcher->dispatchCustomEvent("saved", &payload);
    EXPECT_EQ(got.size(), 1u);
}

}  // namespace
