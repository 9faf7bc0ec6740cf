/*
 * Exercises the picture button and its toggle variant: tint per state, the lock after a press, the
 * reuse of labels, and the link between a toggle and an IntValue. Most tests call the item's
 * methods directly, while one sends touches through a menu to cover the real route of a tap. The
 * fixture's callback counts presses and records the sender. Tests of the lock move the clock with
 * advance(), since the item is enabled again only after time has passed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/events/EventDispatcher.h"
#include "engine/menus/Menu.h"
#include "services/IntValue.h"
#include "support/UiStage.h"
#include "ui/MenuItemPicture.h"
#include "ui/MenuItemPictureToggle.h"
#include "ui/Settings.h"

namespace {

// The tint passed at creation, which serves for both the pressed and the disabled state.
const eng::Color3B kGrey{150, 150, 150};

LabelConfig textConfig(eng::Color3B color = eng::Color3B::BLACK) {
    return LabelConfig("DejaVu Sans", 18, color);
}

class MenuItemPictureTest : public UiStage {
  protected:
    // Returns null if the item could not be created; otherwise the scene holds it. The callback
    // captures the fixture, so the item must not be activated after the test has ended.
    MenuItemPicture* makeButton() {
        MenuItemPicture* item =
            MenuItemPicture::create("button.png", kGrey, [this](eng::Object* sender) {
                ++presses_;
                sender_ = sender;
            });
        if (item) scene_->addChild(item);
        return item;
    }

    int presses_ = 0;
    eng::Object* sender_ = nullptr;
};

TEST_F(MenuItemPictureTest, TintShowsPressedAndDisabledStates) {
    MenuItemPicture* item = makeButton();
    ASSERT_NE(item, nullptr);
    eng::Node* picture = item->getNormalImage();
    EXPECT_EQ(item->getContentSize(), eng::Size(120, 48));
    EXPECT_EQ(picture->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // The picture is anchored at its centre, so it sits at half the content size: 120 / 2 and 48 /
    // 2.
    EXPECT_EQ(picture->getPosition(), eng::Vec2(60, 24));

    EXPECT_EQ(picture->getColor(), eng::Color3B::WHITE);
    item->selected();
    EXPECT_EQ(picture->getColor(), kGrey);
    item->unselected();
    EXPECT_EQ(picture->getColor(), eng::Color3B::WHITE);
    item->setEnabled(false);
    EXPECT_EQ(picture->getColor(), kGrey);
    // A colour set for the current state shows at once, without a further change of state.
    item->setDisabledColor(eng::Color3B::RED);
    EXPECT_EQ(picture->getColor(), eng::Color3B::RED);
    // Painted by hand as a marker: a refresh inside the next call would overwrite the green.
    picture->setColor(eng::Color3B::GREEN);
    item->setEnabled(false);  // already disabled: nothing happens, not even a colour update
    EXPECT_EQ(picture->getColor(), eng::Color3B::GREEN);
    item->setEnabled(true);
    // Also takes effect at once, because the item is enabled and neither pressed nor disabled.
    item->setNormalColor(eng::Color3B::YELLOW);
    EXPECT_EQ(picture->getColor(), eng::Color3B::YELLOW);
}

TEST_F(MenuItemPictureTest, DefaultColourComesFromTheSettings) {
    eng::Ptr<MenuItemPicture> item = MenuItemPicture::create("button.png", nullptr);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getSelectedColor(), Settings::settings()->buttonColor);
    EXPECT_EQ(item->getDisabledColor(), Settings::settings()->buttonColor);
    // A picture that cannot be loaded gives no item at all, so callers have to check for null.
    EXPECT_EQ(MenuItemPicture::create("no-such-picture.png", nullptr), nullptr);
}

TEST_F(MenuItemPictureTest, ChildrenFollowTheTintOnlyWhenAsked) {
    MenuItemPicture* item = makeButton();
    eng::Node* badge = eng::Node::create();
    item->addChild(badge);
    item->setText("Go", textConfig());
    item->setEnabled(false);
    // By default the tint stays on the picture, and other children keep their own colour.
    EXPECT_EQ(badge->getColor(), eng::Color3B::WHITE);
    // Switching this on applies the current tint at once. Enabling the item later returns the
    // badge to white but the text to its configured black, because the text has colours of its
    // own.
    item->setUpdateChildrenColor(true);
    EXPECT_EQ(badge->getColor(), kGrey);
    EXPECT_EQ(item->getTextLabel()->getColor(), kGrey);  // the disabled text colour, not the tint
    item->setEnabled(true);
    EXPECT_EQ(badge->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(item->getTextLabel()->getColor(), eng::Color3B::BLACK);
}

TEST_F(MenuItemPictureTest, PressLockDisablesForTheDelay) {
    MenuItemPicture* item = makeButton();
    // The lock lasts this many seconds. An activation calls the callback and leaves the item
    // disabled, with a pending enable that ends the lock.
    item->enableDelay = 0.3f;
    item->activate();
    EXPECT_EQ(presses_, 1);
    EXPECT_EQ(sender_, item);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(item->isEnablePending());
    EXPECT_EQ(item->getNormalImage()->getColor(), kGrey);

    item->activate();  // a second tap meanwhile
    EXPECT_EQ(presses_, 1);
    // After 0.25 seconds the lock still holds, and after 0.35 in total it is over. Both checks
    // keep clear of the 0.3 limit itself.
    advance(0.25f);
    EXPECT_FALSE(item->isEnabled());
    advance(0.1f);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isEnablePending());
    EXPECT_EQ(item->getNormalImage()->getColor(), eng::Color3B::WHITE);
    item->activate();
    EXPECT_EQ(presses_, 2);
}

TEST_F(MenuItemPictureTest, TapsThroughAMenuRespectTheLock) {
    MenuItemPicture* item =
        MenuItemPicture::create("button.png", kGrey, [this](eng::Object*) { ++presses_; });
    item->enableDelay = 0.3f;
    eng::Menu* menu = eng::Menu::create({item});
    // With the menu at the origin, the item's position and the touch point are the same spot.
    menu->setPosition(0, 0);
    item->setPosition(100, 100);
    scene_->addChild(menu);
    eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
    // Returns the colour between touch and release, the only moment when the pressed tint can be
    // told from the tint of the lock that follows.
    auto tap = [&] {
        events->dispatchTouchBegan(1, {100, 100});
        const eng::Color3B whilePressed = item->getNormalImage()->getColor();
        events->dispatchTouchEnded(1, {100, 100});
        return whilePressed;
    };
    EXPECT_EQ(tap(), kGrey);
    EXPECT_EQ(presses_, 1);
    EXPECT_FALSE(item->isEnabled());
    // The item is still locked, so the menu must not pass this tap on to the callback.
    tap();
    EXPECT_EQ(presses_, 1);
    advance(0.35f);
    tap();
    EXPECT_EQ(presses_, 2);
}

TEST_F(MenuItemPictureTest, EnablingByHandCancelsTheLock) {
    MenuItemPicture* item = makeButton();
    item->enableDelay = 0.3f;
    item->activate();
    advance(0.1f);
    // Enabling by hand has to drop the pending enable as well as change the state.
    item->setEnabled(true);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isEnablePending());
    item->setEnabled(false);  // the screen disables it for good: the old lock must not undo that
    // The old lock would have ended 0.2 seconds from here, so waiting 0.5 would reveal a leftover
    // timer that enables the item.
    advance(0.5f);
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(MenuItemPictureTest, DisabledItemActivatedStaysDisabled) {
    MenuItemPicture* item = makeButton();
    item->enableDelay = 0.3f;
    item->setEnabled(false);
    // Activating a disabled item must not start a lock, because the end of that lock would enable
    // an item the screen had disabled.
    item->activate();
    advance(0.5f);
    EXPECT_EQ(presses_, 0);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->isEnablePending());
}

TEST_F(MenuItemPictureTest, NoLockWithoutADelay) {
    MenuItemPicture* item = makeButton();
    // No delay is set, so the item stays enabled and the second call counts too.
    item->activate();
    item->activate();
    EXPECT_EQ(presses_, 2);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(MenuItemPictureTest, TextIsReusedUnlessItsLookChanges) {
    MenuItemPicture* item = makeButton();
    item->setText("Play", textConfig());
    eng::Label* label = item->getTextLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), eng::Vec2(60, 24));
    EXPECT_EQ(label->getLocalZOrder(), 5);
    EXPECT_EQ(label->getColor(), eng::Color3B::BLACK);

    // Only the string and the colour differ, so the existing label is updated in place and
    // pointers to it remain good.
    item->setText("OK", textConfig(eng::Color3B::BLUE));
    EXPECT_EQ(item->getTextLabel(), label);
    EXPECT_EQ(label->getString(), "OK");
    EXPECT_EQ(label->getColor(), eng::Color3B::BLUE);

    LabelConfig larger = textConfig(eng::Color3B::BLUE);
    larger.fontSize = 30;
    // Labels are told apart by serial number, since a new label could be given the address of an
    // old one.
    const std::uint64_t reused = label->serial();
    item->setText("OK", larger);
    ASSERT_NE(item->getTextLabel(), nullptr);
    EXPECT_NE(item->getTextLabel()->serial(), reused);
    EXPECT_EQ(label->getParent(), nullptr);

    // An empty text removes the label; it does not leave an empty one behind.
    item->setText("", false);
    EXPECT_EQ(item->getTextLabel(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 1u);  // the picture alone
}

TEST_F(MenuItemPictureTest, TopAndBottomLabelsSitAroundThePicture) {
    MenuItemPicture* item = makeButton();
    item->setTopLabel("Top", textConfig());
    item->setBottomLabel("Bottom", textConfig());
    // Moves labels that are already set: the top one to 48 + 4 = 52, the bottom one to 0 - 4.
    // Their anchors lie on the side facing the picture, so longer or larger text grows away from
    // it.
    item->setLabelSpace(4);
    ASSERT_NE(item->getTopLabel(), nullptr);
    EXPECT_EQ(item->getTopLabel()->getPosition(), eng::Vec2(60, 52));
    EXPECT_EQ(item->getTopLabel()->getAnchorPoint(), eng::Vec2(0.5f, 0));
    EXPECT_EQ(item->getBottomLabel()->getPosition(), eng::Vec2(60, -4));
    EXPECT_EQ(item->getBottomLabel()->getAnchorPoint(), eng::Vec2(0.5f, 1));

    eng::Label* first = item->getTopLabel();
    // Unlike setText, this replaces the label even when its look is the same. The old one must
    // leave the item, so three children remain: the picture and two labels.
    item->setTopLabel("Again", textConfig());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 3u);
}

TEST_F(MenuItemPictureTest, ToggleFollowsItsValue) {
    eng::Ptr<IntValue> sound = IntValue::create(0);
    MenuItemPictureToggle* toggle =
        MenuItemPictureToggle::create("button.png", "button_on.png", kGrey, nullptr);
    ASSERT_NE(toggle, nullptr);
    scene_->addChild(toggle);
    // From here the toggle mirrors the value; at 0 it is off and shows its first picture.
    toggle->connectWithValue(sound.get());
    EXPECT_EQ(sound->listenerCount(), 1u);
    EXPECT_FALSE(toggle->getState());
    EXPECT_TRUE(toggle->getNormalImage()->isVisible());
    EXPECT_FALSE(toggle->getToggleImage()->isVisible());
    EXPECT_EQ(toggle->getToggleImage()->getAnchorPoint(), eng::Vec2(0, 0));

    // Changed from outside, without a press, and the toggle still switches its picture.
    sound->setValue(1);
    EXPECT_TRUE(toggle->getState());
    EXPECT_FALSE(toggle->getNormalImage()->isVisible());
    EXPECT_TRUE(toggle->getToggleImage()->isVisible());

    // The pressed tint goes to the picture now shown, and the state changes below must not bring
    // the first picture back.
    toggle->selected();
    EXPECT_EQ(toggle->getToggleImage()->getColor(), kGrey);
    EXPECT_TRUE(toggle->getToggleImage()->isVisible());
    toggle->unselected();
    EXPECT_EQ(toggle->getToggleImage()->getColor(), eng::Color3B::WHITE);
    toggle->setEnabled(false);
    EXPECT_EQ(toggle->getToggleImage()->getColor(), kGrey);
    EXPECT_TRUE(toggle->getToggleImage()->isVisible());
    EXPECT_FALSE(toggle->getNormalImage()->isVisible());

    // A disabled toggle still follows its value.
    sound->setValue(0);
    EXPECT_TRUE(toggle->getNormalImage()->isVisible());
    // Leaving the scene and draining the pool lets go of the toggle, which must end its listening;
    // otherwise the value would go on notifying an object that no longer exists. The toggle
    // pointer must not be used after this.
    toggle->removeFromParent();
    pool_.drain();
    EXPECT_EQ(sound->listenerCount(), 0u);
}

TEST_F(MenuItemPictureTest, ToggleWithoutItsSecondPictureKeepsTheFirstVisible) {
    eng::Ptr<MenuItemPictureToggle> toggle =
        MenuItemPictureToggle::create("button.png", "missing.png", kGrey, nullptr);
    ASSERT_TRUE(toggle);
    // With no second picture to show, hiding the first would leave the item invisible, so it stays
    // even in the on state.
    toggle->setState(true);
    EXPECT_TRUE(toggle->getNormalImage()->isVisible());
}

}  // namespace
