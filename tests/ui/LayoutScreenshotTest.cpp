/*
 * Builds two screens from real widgets, lets Layout place them, draws them and saves each as a PNG
 * file. The first test compares the nodes' rectangles on the screen with the gaps and alignments
 * the constraints ask for; the second reads drawn pixels to see the tint of each button state.
 * Both register nodes under names, add constraints that use those names, run layout() and advance
 * the stage one step before the capture. The fixture replaces the safe area in the shared settings
 * while a test runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/menus/Menu.h"
#include "engine/scene/ColorLayer.h"
#include "support/UiStage.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/ListConstraints.h"
#include "ui/MenuItemPicture.h"
#include "ui/MenuItemPictureToggle.h"
#include "ui/NumberLabel.h"
#include "ui/Settings.h"
#include "ui/TimerNode.h"

namespace {

// A portrait test screen laid out the way the game's screens are: a back and a menu button under
// the status bar, a title, a timer and a bulb counter, a column of mode buttons with equal gaps,
// and a no/yes pair centred above the banner. It is drawn headless to
// ui-screens/layout_screen.png in the test's build folder, and the geometry the constraints ask
// for is checked on the nodes.
class LayoutScreenshotTest : public UiStage {
  protected:
    // Heights count from the bottom of the screen: on 480 points the status bar covers 460 to 480
    // and the banner 0 to 50.
    static constexpr float kStatusBarBottom = 460;
    static constexpr float kBannerTop = 50;

    eng::Size designSize() const override { return {320, 480}; }

    void SetUp() override {
        UiStage::SetUp();
        Settings* settings = Settings::settings();
        // TearDown reads these back by name, so the order of the two values has to match SafeArea.
        savedSafeArea_ = {settings->statusBarBottom, settings->bannerTop};
        settings->statusBarBottom = kStatusBarBottom;
        settings->bannerTop = kBannerTop;
    }

    void TearDown() override {
        // Restored before the base class tears down; otherwise later tests in the same process
        // would inherit this screen's bars.
        Settings::settings()->statusBarBottom = savedSafeArea_.statusBarBottom;
        Settings::settings()->bannerTop = savedSafeArea_.bannerTop;
        UiStage::TearDown();
    }

    static LabelConfig text(float size, eng::Color3B color = eng::Color3B::BLACK) {
        return LabelConfig("DejaVu Sans", size, color);
    }

    // Creates an item, adds it to menu_ and returns it, so menu_ must be set first. The item
    // already has the menu as parent, which is why the tests register it with addExt and not
    // addChild.
    MenuItemPicture* button(const std::string& caption, float scale) {
        MenuItemPicture* item = MenuItemPicture::create("button.png", {150, 150, 150}, nullptr);
        item->setScale(scale);
        // The caption is scaled along with the item, so its font is enlarged by the inverse: at
        // scale 0.5 a size of 32 appears as 16, at 0.8 a size of 20 does.
        item->setText(caption, text(16 / scale, {40, 40, 120}));
        menu_->addChild(item);
        return item;
    }

    // The node's rectangle on the screen.
    static eng::Rect screenRect(const eng::Node* node) {
        // A bounding box is expressed in the parent's coordinates, so the parent's transform is
        // applied; the node's own would count its scale and position twice. The node must have a
        // parent.
        return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
    }

    eng::Ptr<eng::Menu> menu_;
    Settings::SafeArea savedSafeArea_{};
};

TEST_F(LayoutScreenshotTest, ScreenShowsWhatTheConstraintsSay) {
    const float w = 320, h = 480;
    // Negative z-orders keep the background and the two bars behind the widgets, which are added
    // at the default order.
    scene_->addChild(eng::ColorLayer::create({235, 238, 242, 255}, w, h), -10);
    eng::ColorLayer* statusBar =
        eng::ColorLayer::create({60, 60, 70, 255}, w, h - kStatusBarBottom);
    statusBar->setPosition(0, kStatusBarBottom);
    scene_->addChild(statusBar, -5);
    scene_->addChild(eng::ColorLayer::create({250, 200, 90, 255}, w, kBannerTop), -5);
    menu_ = eng::Menu::create();
    // With the menu at the origin, an item's position means the same as a position in the scene,
    // and buttons can be laid out together with direct children of the scene.
    menu_->setPosition(0, 0);
    scene_->addChild(menu_);

    Layout layout(scene_);
    // No bar heights are passed here, so this confirms that the layout took over the value SetUp
    // wrote to the settings. The checks below depend on it.
    ASSERT_FLOAT_EQ(layout.objectByName("status-bar-bottom")->y.constant, kStatusBarBottom);
    layout.addExt(button("Back", 0.5f), "back");
    layout.addExt(button("Menu", 0.5f), "settings");
    layout.addChild(createLabel("Flags of the world", text(24), 1), "title");
    TimerNode* timer = TimerNode::create(text(20, {180, 30, 30}));
    timer->setTimer(60, true, nullptr);
    layout.addChild(timer, "timer");
    layout.addChild(NumberLabel::create(12, "Bulbs: ", "", text(20, {30, 120, 30})), "bulbs");
    const char* modes[] = {"Multiple", "Easy", "Hard"};
    for (int i = 0; i < 3; ++i) layout.addExt(button(modes[i], 1), std::to_string(i));
    layout.addExt(button("No", 0.8f), "no");
    layout.addExt(button("Yes", 0.8f), "yes");

    // Gaps are fractions of the container: vertical ones of its height, horizontal ones of its
    // width. Here 0.01 is 4.8 points, so the button's top edge lies at 455.2, and 0.05 in the next
    // line is 16 points.
    layout.addConstraint(new CSUnderY("back", "status-bar-bottom", 0.01f));
    layout.addConstraint(new CSRightX("back", "left", 0.05f));
    layout.addConstraint(new CSLeftX("settings", "right", 0.05f));
    layout.addConstraint(new CSAlignY("settings", "back"));
    layout.addConstraint(new CSAlignX("title", "center"));
    layout.addConstraint(new CSUnderY("title", "back", 0.03f));
    layout.addConstraint(new CSLeftX("timer", "right", 0.05f));
    layout.addConstraint(new CSUnderY("timer", "title", 0.03f));
    layout.addConstraint(new CSRightX("bulbs", "left", 0.05f));
    layout.addConstraint(new CSAlignY("bulbs", "timer"));
    for (const char* name : {"0", "1", "2"}) layout.addConstraint(new CSAlignX(name, "center"));
    // The timer is placed from above and "no" from the banner, so the three mode buttons between
    // them are the unknowns. Five objects have four gaps, and making those equal gives the three
    // equations needed.
    layout.addConstraint(new CSSameDistanceY({"timer", "0", "1", "2", "no"}));
    layout.addConstraint(new CSAboveY("no", "banner-top", 0.03f));
    // The gap is 32 points. With two buttons 96 wide (120 * 0.8) the pair spans 224, so centring
    // its outer edges puts them at 48 and 272.
    layout.addConstraint(new CSRight("yes", "no", 0.1f));
    layout.addConstraint(new CSCenterEdgesX("no", "yes"));
    layout.layout();

    advance(kStep);
    // A relative path, resolved against the directory the test is run from.
    const std::filesystem::path folder = "ui-screens";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(eng::Stage::instance().saveScreenshot((folder / "layout_screen.png").string()));

    auto rect = [&](const std::string& name) {
        BaseLayoutObject* object = layout.objectByName(name);
        // The cast is valid only for objects that stand for a node, so ask for names registered
        // with addChild or addExt, not for fixed ones such as "left".
        return screenRect(static_cast<LayoutNodeObject*>(object)->node);
    };
    const float tolerance = 1e-3f;
    EXPECT_NEAR(rect("back").minX(), 0.05f * w, tolerance);
    EXPECT_NEAR(rect("back").maxY(), kStatusBarBottom - 0.01f * h, tolerance);
    EXPECT_NEAR(rect("settings").maxX(), w - 0.05f * w, tolerance);
    EXPECT_NEAR(rect("settings").midY(), rect("back").midY(), tolerance);
    EXPECT_NEAR(rect("title").midX(), w / 2, tolerance);
    EXPECT_NEAR(rect("title").maxY(), rect("back").minY() - 0.03f * h, tolerance);
    EXPECT_NEAR(rect("timer").maxX(), w - 0.05f * w, tolerance);
    EXPECT_NEAR(rect("timer").maxY(), rect("title").minY() - 0.03f * h, tolerance);
    EXPECT_NEAR(rect("bulbs").minX(), 0.05f * w, tolerance);
    EXPECT_NEAR(rect("bulbs").midY(), rect("timer").midY(), tolerance);
    // The first gap is the reference for the other three. It must also be positive, since buttons
    // overlapping by equal amounts would pass the comparisons too.
    const float gap = rect("timer").minY() - rect("0").maxY();
    EXPECT_GT(gap, 0);
    EXPECT_NEAR(rect("0").minY() - rect("1").maxY(), gap, tolerance);
    EXPECT_NEAR(rect("1").minY() - rect("2").maxY(), gap, tolerance);
    EXPECT_NEAR(rect("2").minY() - rect("no").maxY(), gap, tolerance);
    for (const char* name : {"0", "1", "2"}) EXPECT_NEAR(rect(name).midX(), w / 2, tolerance);
    EXPECT_NEAR(rect("no").minY(), kBannerTop + 0.03f * h, tolerance);
    EXPECT_NEAR(rect("yes").minX() - rect("no").maxX(), 0.1f * w, tolerance);
    // The left margin equals the right one, which is what centring the pair means.
    EXPECT_NEAR(rect("no").minX(), w - rect("yes").maxX(), tolerance);
    EXPECT_NEAR(rect("yes").midY(), rect("no").midY(), tolerance);
}

TEST_F(LayoutScreenshotTest, ButtonStatesAreTintedOnScreen) {
    scene_->addChild(eng::ColorLayer::create({235, 238, 242, 255}, 320, 480), -10);
    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    scene_->addChild(menu_);
    MenuItemPicture* normal = button("Normal", 1);
    MenuItemPicture* pressed = button("Pressed", 1);
    MenuItemPicture* disabled = button("Disabled", 1);
    MenuItemPictureToggle* toggle =
        MenuItemPictureToggle::create("button.png", "button_on.png", {150, 150, 150}, nullptr);
    // Unlike the items from button(), the toggle is created directly and has to be put into the
    // menu here.
    menu_->addChild(toggle);
    normal->setTopLabel("top label", text(14));
    normal->setBottomLabel("bottom label", text(14));
    normal->setLabelSpace(2);
    // The states are set by direct calls, not touches, so they still stand when the frame is
    // drawn.
    pressed->selected();
    disabled->setEnabled(false);
    toggle->setState(true);

    // Explicit bar heights replace those from the settings: banner at 0 and status bar at 480
    // leave the full height free.
    Layout layout(scene_, 0, 480);
    layout.addExt(normal, "normal");
    layout.addExt(pressed, "pressed");
    layout.addExt(disabled, "disabled");
    layout.addExt(toggle, "toggle");
    layout.addConstraint(new CSUnderY("normal", "top", 0.1f));
    layout.addConstraint(new CSAlignX("normal", "center"));
    // The gap here is 48 points, twice the later ones, because the bottom label of "normal" hangs
    // below its picture and is not part of its box.
    layout.addConstraint(new CSUnder("pressed", "normal", 0.1f));
    layout.addConstraint(new CSUnder("disabled", "pressed", 0.05f));
    layout.addConstraint(new CSUnder("toggle", "disabled", 0.05f));
    layout.layout();

    advance(kStep);
    const std::filesystem::path folder = "ui-screens";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(eng::Stage::instance().saveScreenshot((folder / "button_states.png").string()));

    // The picture's white fill shows the tint; sample it beside the text, in frame pixels (y down).
    const eng::Image frame = device_->readPixels();
    auto fill = [&](const eng::Node* item) {
        const eng::Rect r = screenRect(item);
        // Eight points in from the left edge misses the centred caption. Image rows count from the
        // top while the scene counts from the bottom, hence 480 minus the middle height.
        const std::uint8_t* p =
            frame.pixel(static_cast<int>(r.minX() + 8), static_cast<int>(480 - r.midY()));
        return eng::Color3B{p[0], p[1], p[2]};
    };
    EXPECT_EQ(fill(normal), eng::Color3B::WHITE);
    // White multiplied by a tint gives the tint itself, so the pixel can be compared with the
    // configured colour. The parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(fill(pressed), (eng::Color3B{150, 150, 150}));
    EXPECT_EQ(fill(disabled), (eng::Color3B{150, 150, 150}));
    // The switched-on toggle shows its second picture with no tint, so this is that picture's own
    // fill.
    EXPECT_EQ(fill(toggle), (eng::Color3B{120, 220, 120}));
}

}  // namespace
