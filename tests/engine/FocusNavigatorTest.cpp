#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/support/LoggingMenuItem.h"
#include "engine/support/StageFixture.h"

namespace {

using LoggingItem = eng::test::LoggingMenuItem;
using eng::FocusNavigator;
using eng::KeyCode;
using eng::MenuItem;
using Log = std::vector<std::string>;

// At 100 points apart this leaves gaps of 40 points between columns and 60 between rows, so no two
// items touch.
const eng::Size kItemSize{60, 40};

// A 320 x 480 screen with a grid of three columns and two rows (a b c over d e f), items
// 100 points apart, and the navigator listening.
class FocusNavigatorTest : public eng::test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        scene = runNewScene();
        dispatcher = eng::Stage::instance().getEventDispatcher();
        // This puts a at (60, 300), c at (260, 300) and f at (260, 200).
        menu = makeMenu({"a", "b", "c", "d", "e", "f"}, {60, 300});
        scene->addChild(menu);
        navigator().install();
        tick(0);
    }
    void TearDown() override {
        // Done while the stage still exists, in the reverse order of SetUp.
        navigator().uninstall();
        StageFixture::TearDown();
    }
    static FocusNavigator& navigator() { return FocusNavigator::instance(); }

    eng::Menu* makeMenu(const std::vector<std::string>& names, eng::Vec2 topLeft) {
        eng::Menu* made = eng::Menu::create();
        made->setPosition(0, 0);
        for (std::size_t i = 0; i < names.size(); ++i) {
            LoggingItem* item = LoggingItem::create(names[i], &log, kItemSize);
            item->setPosition(topLeft.x + 100 * static_cast<float>(i % 3),
                              topLeft.y - 100 * static_cast<float>(i / 3));
            made->addChild(item);
        }
        return made;
    }
    MenuItem* item(const std::string& name) const {
        return static_cast<MenuItem*>(menu->getChildByName(name));
    }
    void press(KeyCode key) {
        dispatcher->dispatchKey(key, true);
        dispatcher->dispatchKey(key, false);
        tick(1 / 60.0f);
    }
    std::string focused() const {
        const MenuItem* item = navigator().getFocusedItem();
        return item ? item->getName() : "";
    }
    // Presses the keys one after another and answers where the focus was after each.
    std::vector<std::string> walk(const std::vector<KeyCode>& keys) {
        std::vector<std::string> seen;
        for (KeyCode key : keys) {
            press(key);
            seen.push_back(focused());
        }
        return seen;
    }

    eng::Scene* scene = nullptr;
    eng::EventDispatcher* dispatcher = nullptr;
    eng::Menu* menu = nullptr;
    Log log;
};

TEST_F(FocusNavigatorTest, TheRingAppearsOnlyAfterAKeyAndSurroundsItsItem) {
    EXPECT_EQ(navigator().getFocusedItem(), nullptr);
    EXPECT_FALSE(navigator().isRingVisible());
    press(KeyCode::ENTER);  // nothing focused: Enter is left to the screen
    EXPECT_TRUE(log.empty());

    press(KeyCode::RIGHT_ARROW);  // the first key takes the first item in reading order
    EXPECT_EQ(focused(), "a");
    ASSERT_TRUE(navigator().isRingVisible());
    // The ring hangs in the scene and not in the menu, so it has to follow its item by itself.
    EXPECT_EQ(navigator().getRing()->getParent(), scene);
    EXPECT_GT(navigator().getRing()->triangleCount(), 0u);
    EXPECT_TRUE(log.empty());  // moving the focus presses nothing
}

TEST_F(FocusNavigatorTest, ArrowsGoToTheNearestItemThatWayAndStopAtTheEdge) {
    EXPECT_EQ(
        walk({KeyCode::DOWN_ARROW, KeyCode::RIGHT_ARROW, KeyCode::RIGHT_ARROW, KeyCode::RIGHT_ARROW,
              KeyCode::DOWN_ARROW, KeyCode::DOWN_ARROW, KeyCode::LEFT_ARROW, KeyCode::UP_ARROW}),
        (std::vector<std::string>{"a", "b", "c", "c", "f", "f", "e", "b"}));
}

TEST_F(FocusNavigatorTest, TabGoesInReadingOrderAroundAndShiftTabBackSkippingDisabledItems) {
    item("b")->setEnabled(false);
    EXPECT_EQ(
        walk({KeyCode::TAB, KeyCode::TAB, KeyCode::TAB, KeyCode::TAB, KeyCode::TAB, KeyCode::TAB}),
        (std::vector<std::string>{"a", "c", "d", "e", "f", "a"}));
    EXPECT_EQ(walk({KeyCode::BACK_TAB, KeyCode::BACK_TAB}), (std::vector<std::string>{"f", "e"}));
    // An arrow passes over a disabled item to the next one that way.
    EXPECT_EQ(walk({KeyCode::LEFT_ARROW, KeyCode::UP_ARROW, KeyCode::RIGHT_ARROW}),
              (std::vector<std::string>{"d", "a", "c"}));
}

TEST_F(FocusNavigatorTest, EnterAndSpaceActivateExactlyAsATap) {
    // A real tap on e supplies the log that the keys are compared with, so the test follows if
    // tapping ever changes.
    dispatcher->dispatchTouchBegan(1, item("e")->getPosition());
    dispatcher->dispatchTouchEnded(1, item("e")->getPosition());
    const Log tapped = log;
    ASSERT_EQ(tapped, (Log{"select e", "unselect e", "activate e"}));
    log.clear();

    // Five Tabs run through a, b, c and d to e. Moving there logs nothing, so the comparison below
    // sees just the key's own calls.
    walk({KeyCode::TAB, KeyCode::TAB, KeyCode::TAB, KeyCode::TAB, KeyCode::TAB});
    ASSERT_EQ(focused(), "e");
    press(KeyCode::ENTER);
    EXPECT_EQ(log, tapped);
    log.clear();
    press(KeyCode::SPACE);
    EXPECT_EQ(log, tapped);

    // A switched-off item or menu is not pressed by a key either.
    log.clear();
    item("e")->setEnabled(false);
    press(KeyCode::ENTER);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(focused(), "e");  // the ring stays, dimmed, until an arrow moves it on
    // Switched on again so that the menu is the one remaining reason for the next Enter to do
    // nothing.
    item("e")->setEnabled(true);
    menu->setEnabled(false);
    press(KeyCode::ENTER);
    EXPECT_TRUE(log.empty());
    // A switched-off menu loses the focus altogether, unlike a single switched-off item, which
    // keeps it.
    EXPECT_EQ(navigator().getFocusedItem(), nullptr);
}

TEST_F(FocusNavigatorTest, FocusKeysAreNotHeardBehindItButOtherKeysAre) {
    std::vector<KeyCode> heard;
    auto* listener = eng::EventListenerKeyboard::create();
    // The listener notes releases, so a focus key must have its release held back as well as its
    // press.
    listener->onKeyReleased = [&heard](KeyCode key, eng::Event*) { heard.push_back(key); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, scene);
    press(KeyCode::ENTER);  // no focus yet: the screen hears it
    press(KeyCode::TAB);
    press(KeyCode::ENTER);
    press(KeyCode::BACK);
    press(KeyCode::KEY_1);
    // The first Enter gets through because nothing is focused. Tab and the second Enter are used
    // up by the navigator, while BACK and KEY_1 pass although an item has the focus.
    EXPECT_EQ(heard, (std::vector<KeyCode>{KeyCode::ENTER, KeyCode::BACK, KeyCode::KEY_1}));
}

// Items touching each edge of the 320 x 480 screen: the ring is drawn whole inside the screen,
// still around its item, instead of being cut off by the edge.
TEST_F(FocusNavigatorTest, TheRingStaysInsideTheScreenAtItsEdges) {
    menu->setVisible(false);
    struct Case {
        const char* name;
        eng::Vec2 position;  // the item's centre
    };
    const Case cases[] = {{"left", {30, 240}},       {"right", {290, 240}},
                          {"bottom", {160, 20}},     {"top", {160, 460}},
                          {"bottom-left", {30, 20}}, {"top-right", {290, 460}},
                          {"full-width", {160, 240}}};
    eng::Menu* edges = eng::Menu::create();
    edges->setPosition(0, 0);
    for (const Case& c : cases) {
        const eng::Size size = std::string(c.name) == "full-width" ? eng::Size(320, 40) : kItemSize;
        LoggingItem* item = LoggingItem::create(c.name, &log, size);
        item->setPosition(c.position);
        edges->addChild(item);
    }
    scene->addChild(edges);
    tick(0);
    press(KeyCode::TAB);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* item = static_cast<MenuItem*>(edges->getChildByName(c.name));
        ASSERT_TRUE(navigator().showFocusOn(item));
        tick(1 / 60.0f);
        const eng::Rect ring = navigator().getRing()->getShapeBounds();
        EXPECT_GE(ring.minX(), 0);
        EXPECT_GE(ring.minY(), 0);
        EXPECT_LE(ring.maxX(), 320);
        EXPECT_LE(ring.maxY(), 480);
        // Around the item still: it covers the item's middle and reaches past its inner sides.
        const eng::Rect box = navigator().getRingItemRect();
        EXPECT_TRUE(ring.containsPoint({box.midX(), box.midY()}));
        EXPECT_GT(ring.size.width, kItemSize.width * 0.9f);
        EXPECT_GT(ring.size.height, kItemSize.height * 0.9f);
    }
    // Away from the edges the ring keeps its margin all round.
    edges->setVisible(false);
    menu->setVisible(true);
    tick(0);
    ASSERT_TRUE(navigator().showFocusOn(item("e")));
    tick(1 / 60.0f);
    const float margin = FocusNavigator::kRingPadding + FocusNavigator::kRingWidth;
    EXPECT_EQ(navigator().getRing()->getShapeBounds(),
              eng::Rect(130 - margin, 180 - margin, 60 + 2 * margin, 40 + 2 * margin));
}

TEST_F(FocusNavigatorTest, ATouchHidesTheRingAndTheNextKeyStartsWhereItWas) {
    // Goes from a to b and then down to e.
    walk({KeyCode::TAB, KeyCode::RIGHT_ARROW, KeyCode::DOWN_ARROW});
    ASSERT_EQ(focused(), "e");
    // This point lies outside all the items, so the touch itself hides the ring, without any item
    // being pressed.
    dispatcher->dispatchTouchBegan(1, {5, 5});
    dispatcher->dispatchTouchEnded(1, {5, 5});
    EXPECT_EQ(navigator().getFocusedItem(), nullptr);
    EXPECT_FALSE(navigator().isRingVisible());
    press(KeyCode::ENTER);
    EXPECT_TRUE(log.empty());
    // The arrow brings the focus back to e and does not move on to d in the same press.
    press(KeyCode::LEFT_ARROW);
    EXPECT_EQ(focused(), "e");
}

TEST_F(FocusNavigatorTest, ASlidingMenuTakesTheRingAlongAndDropsItOffTheScreen) {
    press(KeyCode::TAB);
    // The item's position is its centre: 60 - 30 gives 30, and 300 - 20 gives 280.
    EXPECT_EQ(navigator().getRingItemRect(), eng::Rect(30, 280, 60, 40));
    // 400 points in one second, so each tick of 0.1 seconds below moves the menu by 40.
    menu->runAction(eng::MoveBy::create(1, {-400, 0}));
    tick(0.1f);  // 40 points to the left: the ring goes along
    ASSERT_EQ(focused(), "a");
    EXPECT_TRUE(navigator().isRingVisible());
    // 30 - 40 = -10: the left edge is already outside, but the centre at 20 is still on the
    // screen, so the focus stays.
    EXPECT_NEAR(navigator().getRingItemRect().minX(), -10, 0.01);
    EXPECT_EQ(navigator().getRingItemRect().minY(), 280);
    // Now the centre is at 20 - 40 = -20.
    tick(0.1f);  // its centre has left the screen
    EXPECT_EQ(navigator().getFocusedItem(), nullptr);
    EXPECT_FALSE(navigator().isRingVisible());
    // The menu comes back: the next key takes the item nearest to where the ring was last.
    menu->stopAllActions();
    menu->setPosition(0, 0);
    press(KeyCode::DOWN_ARROW);
    EXPECT_EQ(focused(), "a");
}

TEST_F(FocusNavigatorTest, FadedHiddenOrRemovedItemsLoseTheFocus) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(eng::Menu*, MenuItem*);
    };
    const Case cases[] = {
        {"menu faded out", [](eng::Menu* m, MenuItem*) { m->setOpacity(0); }},
        {"menu hidden", [](eng::Menu* m, MenuItem*) { m->setVisible(false); }},
        {"menu switched off", [](eng::Menu* m, MenuItem*) { m->setEnabled(false); }},
        {"item hidden", [](eng::Menu*, MenuItem* i) { i->setVisible(false); }},
        {"item removed", [](eng::Menu*, MenuItem* i) { i->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one menu, so what the case before changed is undone here first.
        menu->setOpacity(255);
        menu->setVisible(true);
        menu->setEnabled(true);
        if (!item("a")) {
            LoggingItem* again = LoggingItem::create("a", &log, kItemSize);
            again->setPosition(60, 300);
            menu->addChild(again);
        }
        item("a")->setVisible(true);
        // Forgets the focus, so that Tab starts from a known state in every case.
        navigator().clearFocus();
        press(KeyCode::TAB);
        ASSERT_EQ(focused(), "a");
        c.change(menu, item("a"));
        // The change is made behind the navigator's back; this frame gives it the chance to
        // notice.
        tick(1 / 60.0f);
        EXPECT_EQ(navigator().getFocusedItem(), nullptr);
        EXPECT_FALSE(navigator().isRingVisible());
    }
}

TEST_F(FocusNavigatorTest, ADialogKeepsTheFocusInsideItself) {
    press(KeyCode::TAB);
    ASSERT_EQ(focused(), "a");
    auto* dialog = eng::Layer::create();
    eng::Menu* buttons = eng::Menu::create();
    buttons->setPosition(0, 0);
    for (const char* name : {"yes", "no"}) {
        LoggingItem* button = LoggingItem::create(name, &log, kItemSize);
        button->setPosition(std::string(name) == "yes" ? 100 : 200, 100);
        buttons->addChild(button);
    }
    dialog->addChild(buttons);
    scene->addChild(dialog, 100);
    navigator().addModal(dialog);
    tick(1 / 60.0f);
    EXPECT_EQ(navigator().getFocusedItem(), nullptr);  // the screen's items are behind the dialog

    EXPECT_EQ(
        walk({KeyCode::TAB, KeyCode::TAB, KeyCode::TAB, KeyCode::UP_ARROW, KeyCode::BACK_TAB}),
        (std::vector<std::string>{"yes", "no", "yes", "yes", "no"}));
    press(KeyCode::ENTER);
    EXPECT_EQ(log, (Log{"select no", "unselect no", "activate no"}));

    dialog->removeFromParent();
    navigator().removeModal(dialog);
    press(KeyCode::TAB);  // the screen's item nearest to the dialog's last focused button
    EXPECT_EQ(focused(), "e");
}

TEST_F(FocusNavigatorTest, AnItemThatAsksForTheFocusFirstTakesTheFirstKeyOfItsDialog) {
    // The ring was on the screen's item nearest to the dialog's "yes"...
    walk({KeyCode::TAB, KeyCode::DOWN_ARROW});
    ASSERT_EQ(focused(), "d");
    auto* dialog = eng::Layer::create();
    eng::Menu* buttons = makeMenu({"yes", "no"}, {100, 150});
    static_cast<MenuItem*>(buttons->getChildByName("no"))->setFocusFirst(true);
    dialog->addChild(buttons);
    scene->addChild(dialog, 100);
    navigator().addModal(dialog);
    // ...but every first key starts on the safe answer.
    for (KeyCode first : {KeyCode::TAB, KeyCode::LEFT_ARROW, KeyCode::BACK_TAB}) {
        SCOPED_TRACE(static_cast<int>(first));
        navigator().clearFocus();
        press(first);
        EXPECT_EQ(focused(), "no");
    }
    press(KeyCode::LEFT_ARROW);
    EXPECT_EQ(focused(), "yes");  // and the player can still go to the other answer
    press(KeyCode::ENTER);
    EXPECT_EQ(log, (Log{"select yes", "unselect yes", "activate yes"}));
}

TEST_F(FocusNavigatorTest, AReservedKeyGoesToItsScreenWhateverTheRingIsOn) {
    std::vector<KeyCode> heard;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyPressed = [&heard](KeyCode key, eng::Event*) { heard.push_back(key); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, scene);
    auto* screen = eng::Node::create();
    scene->addChild(screen);
    navigator().reserveKey(screen, KeyCode::SPACE);
    press(KeyCode::TAB);
    press(KeyCode::SPACE);
    press(KeyCode::ENTER);  // not reserved: it presses the focused item
    EXPECT_EQ(heard, (std::vector<KeyCode>{KeyCode::SPACE}));
    EXPECT_EQ(log, (Log{"select a", "unselect a", "activate a"}));

    // Off the screen, or under a dialog, the owner has no claim: Space presses again.
    log.clear();
    screen->setVisible(false);
    press(KeyCode::SPACE);
    EXPECT_EQ(log.size(), 3u);
    screen->setVisible(true);
    navigator().releaseKeys(screen);
    log.clear();
    press(KeyCode::SPACE);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(FocusNavigatorTest, TheKeyboardIsInUseFromAKeyToATouchAndSaysSoOnce) {
    int announced = 0;
    dispatcher->addCustomEventListener(FocusNavigator::kKeyboardInUseEvent,
                                       [&announced](eng::EventCustom*) { ++announced; });
    EXPECT_FALSE(navigator().isKeyboardInUse());
    press(KeyCode::KEY_1);
    press(KeyCode::TAB);
    EXPECT_TRUE(navigator().isKeyboardInUse());
    EXPECT_EQ(announced, 1);
    dispatcher->dispatchTouchBegan(1, {5, 5});
    dispatcher->dispatchTouchEnded(1, {5, 5});
    EXPECT_FALSE(navigator().isKeyboardInUse());
    EXPECT_EQ(announced, 2);
    // Shown on purpose, the ring goes to the item asked for; an item off the screen cannot.
    EXPECT_TRUE(navigator().showFocusOn(item("f")));
    EXPECT_EQ(focused(), "f");
    item("c")->setPosition(-500, 0);
    EXPECT_FALSE(navigator().showFocusOn(item("c")));
    EXPECT_EQ(focused(), "f");
}

}  // namespace
