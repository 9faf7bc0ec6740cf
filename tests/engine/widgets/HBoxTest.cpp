/*
 * Checks a horizontal box in a running scene: how it places widgets, draws its background and
 * deals with touches. The fixture puts a 300 × 60 box at (10, 100), so it covers x 10 to 310 and y
 * 100 to 160, and the expected pixels and touch points below come from that. Tests change the box,
 * run a frame or send touches, then look at positions, at the recording device's calls or at a
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/widgets/HBox.h"
#include "engine/widgets/WidgetTestSupport.h"

namespace {

using eng::HBox;
using eng::Vec2;

class HBoxTest : public eng::test::WidgetFixture {
  protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        box = HBox::create({300, 60});
        box->setPosition(10, 100);
        scene->addChild(box);
    }

    HBox* box = nullptr;
};

TEST_F(HBoxTest, WidgetsLineUpLeftToRightAndOtherNodesStayPut) {
    struct Case {
        HBox::Gravity gravity;
        float y;  // of the 20-high widget
    } cases[] = {
        {HBox::Gravity::TOP, 40}, {HBox::Gravity::CENTER_VERTICAL, 20}, {HBox::Gravity::BOTTOM, 0}};
    auto* first = HBox::create({100, 60});
    auto* second = HBox::create({50, 20});
    // The centre anchor makes the position differ from the lower left corner, so the test shows
    // that anchors are taken into account.
    second->setAnchorPoint({0.5f, 0.5f});
    auto* label = eng::Label::createWithSystemFont("fixed", "Sans", 20);
    label->setPosition(7, 9);
    box->addChild(first);
    box->addChild(label);
    box->addChild(second);
    box->setSpacing(4);
    for (const Case& c : cases) {
        box->setGravity(c.gravity);
        box->forceDoLayout();
        EXPECT_EQ(first->getPosition(), Vec2(0, 0));
        // The left edge is 100 + 4 = 104 and the anchor adds 25 and 10. With TOP the bottom edge
        // is 60 - 20 = 40, so y is 50.
        EXPECT_EQ(second->getPosition(), Vec2(104 + 25, c.y + 10));
        EXPECT_EQ(label->getPosition(), Vec2(7, 9));
    }
    box->removeChild(first);
    tick(kFrame);  // lays out again before drawing
    // Gravity is still BOTTOM from the last case, and the widget now starts at 0, leaving just its
    // anchor offset.
    EXPECT_EQ(second->getPosition(), Vec2(25, 10));
}

TEST_F(HBoxTest, ASolidBackgroundFillsTheBoxWithItsOpacity) {
    tick(kFrame);
    EXPECT_TRUE(device.calls.empty()) << "no background by default";
    box->setBackGroundColorType(HBox::BackGroundColorType::SOLID);
    box->setBackGroundColor({240, 230, 220});
    box->setBackGroundColorOpacity(128);
    tick(kFrame);
    ASSERT_EQ(device.calls.size(), 1u);
    const auto& call = device.calls[0];
    ASSERT_EQ(call.vertices.size(), 6u);
    EXPECT_EQ(call.vertices[0].color, eng::Color4B(240, 230, 220, 128));
    EXPECT_EQ(call.vertices[0].position, Vec2(10, 480 - 100)) << "lower left corner, pixels y down";
    EXPECT_EQ(call.vertices[2].position, Vec2(310, 480 - 160));

    // Order -1 would put the child behind its siblings; the background must still come first.
    box->addChild(eng::ColorLayer::create({10, 20, 30, 255}, 50, 50), -1);
    tick(kFrame);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].vertices[0].color, eng::Color4B(240, 230, 220, 128))
        << "below every child";
}

TEST_F(HBoxTest, TouchesReportTheirPhasesAndTheHighlightFollowsTheFinger) {
    std::vector<std::string> log;
    recordTouches(box, &log);
    Vec2 inside(50, 130), outside(50, 200);
    tap(outside);
    tap(inside);
    EXPECT_TRUE(log.empty()) << "touches are off by default";

    box->setTouchEnabled(true);
    press(inside);
    EXPECT_TRUE(box->isHighlighted());
    moveTo(outside);
    EXPECT_FALSE(box->isHighlighted());
    // Both moves are logged, the one outside the box included; where the finger is lifted decides
    // between ENDED and CANCELED.
    moveTo(inside + Vec2(5, 0));
    EXPECT_TRUE(box->isHighlighted());
    lift(inside);
    EXPECT_FALSE(box->isHighlighted());
    EXPECT_EQ(log, (std::vector<std::string>{"BEGAN", "MOVED", "MOVED", "ENDED"}));

    log.clear();
    press(inside);
    moveTo(outside);
    lift(outside);
    EXPECT_EQ(log.back(), "CANCELED") << "lifted away from the box";

    log.clear();
    press(inside);
    dispatcher().dispatchTouchCancelled(1, inside);
    EXPECT_EQ(log, (std::vector<std::string>{"BEGAN", "CANCELED"}));
}

TEST_F(HBoxTest, AnEnabledBoxSwallowsItsTouchesUnlessToldOtherwise) {
    int heardBelow = 0;
    auto* below = eng::EventListenerTouchOneByOne::create();
    // Claims the touch; the count rises only when the box has let it through.
    below->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        ++heardBelow;
        return true;
    };
    dispatcher().addEventListenerWithFixedPriority(below, 1);
    box->setTouchEnabled(true);
    tap({50, 130});
    EXPECT_EQ(heardBelow, 0);
    box->setSwallowTouches(false);
    tap({50, 130});
    EXPECT_EQ(heardBelow, 1);
    // Swallowing goes back on first, so that being disabled is the one reason the touch gets
    // through.
    box->setSwallowTouches(true);
    box->setEnabled(false);
    tap({50, 130});
    EXPECT_EQ(heardBelow, 2) << "a disabled box lets the touch through";
    box->setEnabled(true);
    box->setVisible(false);
    tap({50, 130});
    EXPECT_EQ(heardBelow, 3) << "so does a hidden one";
}

}  // namespace
