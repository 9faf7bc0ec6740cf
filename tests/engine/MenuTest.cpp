/*
 * Sends touches at known points to a menu of two items and compares the order of their select,
 * unselect and activate calls with a shared log. A touch goes from the dispatcher to the menu,
 * which looks for the item under it, follows it while it moves and activates the item it ends on.
 * The last tests check how items are lined up and which picture a sprite item shows, without any
 * touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/support/LoggingMenuItem.h"
#include "engine/support/StageFixture.h"

namespace {

using LoggingItem = eng::test::LoggingMenuItem;
using eng::Vec2;

const eng::Size kItemSize{100, 40};

class MenuTest : public eng::test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        scene = runNewScene();
        dispatcher = eng::Stage::instance().getEventDispatcher();
        // Both items write into the same log, so the order of calls between them can be checked as
        // well.
        first = LoggingItem::create("first", &log, kItemSize);
        second = LoggingItem::create("second", &log, kItemSize);
        menu = eng::Menu::create({first, second});
        // A new menu does not sit at the origin; placed there, its items' positions are also touch
        // positions.
        menu->setPosition(0, 0);
        first->setPosition(100, 100);   // covers x 50..150, y 80..120
        second->setPosition(100, 200);  // covers y 180..220
        scene->addChild(menu);
    }
    eng::Scene* scene = nullptr;
    eng::EventDispatcher* dispatcher = nullptr;
    eng::Menu* menu = nullptr;
    LoggingItem* first = nullptr;
    LoggingItem* second = nullptr;
    std::vector<std::string> log;
};

// The unselect comes before the activate, so the item is already back in its normal state when its
// action runs.
TEST_F(MenuTest, TapSelectsThenUnselectsAndActivatesTheItemUnderTheTouch) {
    dispatcher->dispatchTouchBegan(1, {60, 110});
    EXPECT_TRUE(first->isSelected());
    dispatcher->dispatchTouchEnded(1, {60, 110});
    EXPECT_EQ(log, (std::vector<std::string>{"select first", "unselect first", "activate first"}));
    EXPECT_FALSE(first->isSelected());
}

TEST_F(MenuTest, MovingReselectsAndEndingOffEveryItemActivatesNothing) {
    dispatcher->dispatchTouchBegan(1, {100, 100});
    // Still inside the first item, y 80..120, so this move logs nothing.
    dispatcher->dispatchTouchMoved(1, {100, 110});
    // Crosses to the second item, which unselects the old one before the new one is selected.
    dispatcher->dispatchTouchMoved(1, {100, 200});
    dispatcher->dispatchTouchMoved(1, {100, 400});
    dispatcher->dispatchTouchEnded(1, {100, 400});
    EXPECT_EQ(log, (std::vector<std::string>{"select first", "unselect first", "select second",
                                             "unselect second"}));
}

TEST_F(MenuTest, CancelledTouchOnlyUnselects) {
    dispatcher->dispatchTouchBegan(1, {100, 200});
    dispatcher->dispatchTouchCancelled(1, {100, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"select second", "unselect second"}));
}

TEST_F(MenuTest, DisabledHiddenOrMissedItemsDoNotClaimTheTouch) {
    // A listener under the menu hears the touches the menu does not take.
    int below = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and answers false, so the listener never claims one and hears the next as
    // well.
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++below, false; };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);

    // Touch 1 lands on a disabled item, touch 2 on a hidden one and touch 3 on none. Touch 4 lands
    // on an enabled item, but the menu around it is disabled.
    first->setEnabled(false);
    second->setVisible(false);
    dispatcher->dispatchTouchBegan(1, {100, 100});
    dispatcher->dispatchTouchBegan(2, {100, 200});
    dispatcher->dispatchTouchBegan(3, {300, 300});
    first->setEnabled(true);
    menu->setEnabled(false);
    dispatcher->dispatchTouchBegan(4, {100, 100});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(below, 4);
    // A claimed touch is swallowed.
    menu->setEnabled(true);
    dispatcher->dispatchTouchBegan(5, {100, 100});
    EXPECT_EQ(below, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"select first"}));
}

TEST_F(MenuTest, AMenuDisabledDuringATouchOnlyUnselectsWhenItEnds) {
    dispatcher->dispatchTouchBegan(1, {100, 100});
    // The item is still selected at this point. The end of the touch has to unselect it even so,
    // or it would stay highlighted.
    menu->setEnabled(false);
    dispatcher->dispatchTouchEnded(1, {100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"select first", "unselect first"}));
}

TEST_F(MenuTest, TheTopItemWinsWhereItemsOverlap) {
    // Now covers y 90..130 against 80..120 of the first, so a touch at 105 is inside both. The
    // second was added later and lies on top.
    second->setPosition(100, 110);
    dispatcher->dispatchTouchBegan(1, {100, 105});
    EXPECT_EQ(log, (std::vector<std::string>{"select second"}));
}

TEST_F(MenuTest, AlignsItemsAroundItsOriginWithPadding) {
    // Alignment has to count the scaled size, not the content size of 100 × 40.
    second->setScale(0.5f);  // 50 × 20 on screen
    menu->alignItemsVertically(10);
    // Total height 40 + 10 + 20 = 70, centred on 0.
    EXPECT_EQ(first->getPosition(), Vec2(0, 15));
    EXPECT_EQ(second->getPosition(), Vec2(0, -25));
    menu->alignItemsHorizontally(10);
    // Total width 100 + 10 + 50 = 160.
    EXPECT_EQ(first->getPosition(), Vec2(-30, 0));
    EXPECT_EQ(second->getPosition(), Vec2(55, 0));
}

TEST_F(MenuTest, ANewMenuSitsAtTheCentreOfTheVisibleArea) {
    eng::Menu* fresh = eng::Menu::create();
    // Half of the 320 × 480 points the stage shows.
    EXPECT_EQ(fresh->getPosition(), Vec2(160, 240));
}

TEST_F(MenuTest, SpriteItemShowsThePictureOfItsState) {
    auto* normal = eng::Node::create();
    normal->setContentSize({30, 30});
    auto* selected = eng::Node::create();
    auto* disabled = eng::Node::create();
    int calls = 0;
    auto* item =
        eng::MenuItemSprite::create(normal, selected, disabled, [&](eng::Object*) { ++calls; });
    // Comes from the normal picture; the other two were given no size.
    EXPECT_EQ(item->getContentSize(), eng::Size(30, 30));
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), selected->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // Back to normal first, so the disabled picture below follows from setEnabled() alone.
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // Calling activate() directly does not get round the disabled state: the callback stays
    // silent.
    item->activate();
    EXPECT_EQ(calls, 0);
    item->setEnabled(true);
    item->activate();
    EXPECT_EQ(calls, 1);
    // With neither a normal nor a disabled picture, create() answers null instead of an item.
    EXPECT_EQ(eng::MenuItemSprite::create(nullptr, selected, nullptr), nullptr);
}

}  // namespace
