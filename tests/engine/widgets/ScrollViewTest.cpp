/*
 * Drives a scroll view the way an app would, through its jump and scroll calls and through touches
 * sent to the event dispatcher, and checks where the content ends up. Googletest builds a fresh
 * fixture for each test, so the view starts at the top with no events recorded. Touches act as
 * soon as they are dispatched, while flings, timed scrolls, spring-backs and bar fading need
 * frames from tick or run. Results are read from the content position, the recorded event list
 * and, for the drawing tests, the calls captured by the render device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/ColorLayer.h"
#include "engine/widgets/HBox.h"
#include "engine/widgets/ScrollBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/WidgetTestSupport.h"

namespace {

using eng::ScrollView;
using eng::Vec2;
using Event = ScrollView::EventType;

// A 200 × 300 view at (10, 20) over a 200 × 1000 content: y runs from −700 (top shown) to 0.
class ScrollViewTest : public eng::test::WidgetFixture {
  protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        view = ScrollView::create();
        view->setContentSize({200, 300});
        view->setPosition(10, 20);
        view->setInnerContainerSize({200, 1000});
        scene->addChild(view);
        // Attached last, so nothing reported while the view is being sized can reach the list, and
        // tests may compare the whole of it.
        view->addEventListener([this](eng::Object*, Event type) { events.push_back(type); });
    }

    // The content's bottom edge in view space: a larger value means the content has moved up and
    // shows something lower down. The visible part starts at content y = −contentY(), so −350
    // shows 350 to 650.
    [[nodiscard]] float contentY() const { return view->getInnerContainerPosition().y; }
    [[nodiscard]] int count(Event type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }

    // World coordinates of the view's centre: 10 + 200 / 2 and 20 + 300 / 2.
    static constexpr Vec2 kMiddle{110, 170};
    // Not an owner: the scene keeps the view alive, so a test that takes it out of the scene has
    // to hold a reference of its own.
    ScrollView* view = nullptr;
    std::vector<Event> events;
};

TEST_F(ScrollViewTest, GrowingTheContentKeepsItsTopInPlace) {
    EXPECT_EQ(contentY(), -700) << "the top of the content is shown";
    view->jumpToPercentVertical(50);
    view->setInnerContainerSize({200, 1100});
    // The top edge sits at y + height: −350 + 1000 = 650 before and −450 + 1100 = 650 after, so
    // the 100 new points appear at the bottom.
    EXPECT_EQ(contentY(), -450);
    view->setInnerContainerSize({50, 100});
    EXPECT_EQ(view->getInnerContainerSize(), eng::Size(200, 300)) << "never smaller than the view";
    // With the content as large as the view there is no room to scroll, and 0 is the only position
    // left.
    EXPECT_EQ(contentY(), 0);
}

TEST_F(ScrollViewTest, JumpsAndPercentagesPlaceTheContent) {
    view->setDirection(ScrollView::Direction::BOTH);
    view->setInnerContainerSize({600, 1000});  // x runs from −400 (right end) to 0
    // The cases run in order on one view without a reset. A jump along one axis must leave the
    // other alone, so each expected value carries over the coordinate set by an earlier case;
    // inserting or reordering cases changes the later ones.
    struct Case {
        const char* name;
        void (*jump)(ScrollView*);
        Vec2 expected;
    } cases[] = {
        {"bottom right", [](ScrollView* v) { v->jumpToBottomRight(); }, {-400, 0}},
        {"top", [](ScrollView* v) { v->jumpToTop(); }, {-400, -700}},
        {"left", [](ScrollView* v) { v->jumpToLeft(); }, {0, -700}},
        {"vertical 25 %", [](ScrollView* v) { v->jumpToPercentVertical(25); }, {0, -525}},
        {"horizontal 75 %", [](ScrollView* v) { v->jumpToPercentHorizontal(75); }, {-300, -525}},
        {"both 50 %",
         [](ScrollView* v) {
             v->jumpToPercentBothDirection({50, 50});
         },
         {-200, -350}},
        {"past 100 % clamps", [](ScrollView* v) { v->jumpToPercentVertical(140); }, {-200, 0}},
        {"bottom", [](ScrollView* v) { v->jumpToBottom(); }, {-200, 0}},
        {"right", [](ScrollView* v) { v->jumpToRight(); }, {-400, 0}},
        {"top left", [](ScrollView* v) { v->jumpToTopLeft(); }, {0, -700}},
    };
    for (const Case& c : cases) {
        c.jump(view);
        EXPECT_EQ(view->getInnerContainerPosition(), c.expected) << c.name;
    }
}

TEST_F(ScrollViewTest, EveryMovementIsReportedThenTheEndsReached) {
    view->jumpToPercentVertical(50);
    EXPECT_EQ(events, std::vector<Event>{Event::SCROLLING});
    events.clear();
    view->jumpToTop();
    EXPECT_EQ(events, (std::vector<Event>{Event::SCROLLING, Event::SCROLL_TO_TOP}));
    events.clear();
    view->jumpToTop();
    EXPECT_TRUE(events.empty()) << "no movement, no event";
    // Placing the content directly reports the same events as a jump does.
    view->setInnerContainerPosition({0, 0});
    EXPECT_EQ(events, (std::vector<Event>{Event::SCROLLING, Event::SCROLL_TO_BOTTOM}));
}

TEST_F(ScrollViewTest, ProgrammedScrollsTakeTheirTimeEvenOrAttenuated) {
    // Covers −700 to 0 in one second, so half the time must give −350; the tolerance leaves room
    // for rounding in the summed frame times.
    view->scrollToPercentVertical(100, 1.0f, false);
    run(0.5f);
    EXPECT_NEAR(contentY(), -350, 0.5f) << "even motion is halfway at half time";
    run(0.5f);
    EXPECT_FLOAT_EQ(contentY(), 0);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(count(Event::AUTOSCROLL_ENDED), 1);
    EXPECT_EQ(count(Event::SCROLL_TO_BOTTOM), 1);

    // Runs back from 0 to −700. Even motion would be at −350 after half a second; being below −550
    // means more than 78 % of the way is already done.
    view->scrollToTop(1.0f, true);
    run(0.5f);
    EXPECT_LT(contentY(), -350 - 200) << "attenuated motion is mostly done at half time";
    view->stopAutoScroll();
    // Taken right after the stop, so a later difference could only come from a scroll that is
    // still running.
    float stopped = contentY();
    run(0.5f);
    EXPECT_EQ(contentY(), stopped);
}

TEST_F(ScrollViewTest, ADragMovesTheContentOnceItPassesTheThreshold) {
    view->jumpToPercentVertical(50);  // y = −350
    press(kMiddle);
    moveTo(kMiddle + Vec2(0, 8));
    EXPECT_EQ(contentY(), -350) << "within the threshold nothing moves";
    moveTo(kMiddle + Vec2(0, 20));
    // The 8 points spent under the threshold are not made up: the content moves by 20 − 8 = 12,
    // from −350 to −338, so it doesn't jump when the drag takes hold.
    EXPECT_EQ(contentY(), -338) << "then it follows the finger";
    moveTo(kMiddle + Vec2(30, 60));
    EXPECT_EQ(contentY(), -298);
    EXPECT_EQ(view->getInnerContainerPosition().x, 0) << "a vertical view ignores sideways moves";
    EXPECT_TRUE(view->isScrolling());
    lift(kMiddle + Vec2(30, 60));
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, BothDirectionsFollowTheFingerAndShowTwoBars) {
    view->setDirection(ScrollView::Direction::BOTH);
    view->setInnerContainerSize({600, 1000});
    view->setInertiaScrollEnabled(false);
    view->jumpToPercentBothDirection({50, 50});  // (−200, −350)
    // Each of the four moves is (−15, 20), 25 points long, so the first one already counts and the
    // full distance reaches the content.
    drag(kMiddle, kMiddle + Vec2(-60, 80), 4);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-200 - 60, -350 + 80))
        << "the first move passed the threshold";
    run(1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-260, -270)) << "no inertia";
    eng::ScrollBar* bar = view->getHorizontalScrollBar();
    // The content rests at x = −260, so this is a real movement, which is what brings the bars up.
    view->jumpToRight();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(view->getVerticalScrollBar()->isVisible());
    EXPECT_FLOAT_EQ(bar->getPositionY(), 4) << "the default gap to the bottom edge";
    EXPECT_FLOAT_EQ(bar->getPositionX() + bar->getBarLength(), 200 - 4)
        << "at the right end of its track";
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsHardAtTheEnds) {
    drag(kMiddle, kMiddle - Vec2(0, 150));  // pulls the top of the content down
    EXPECT_EQ(contentY(), -700);
    run(1);
    EXPECT_EQ(contentY(), -700);
    EXPECT_EQ(count(Event::BOUNCE_TOP), 0);
}

TEST_F(ScrollViewTest, WithBounceAPullPastTheEndResistsAndSpringsBack) {
    view->setBounceEnabled(true);
    // The finger stays down at the end, so the stretched position can be measured before anything
    // pulls it back.
    drag(kMiddle, kMiddle - Vec2(0, 110), 10, false);
    float pulled = -700 - contentY();
    EXPECT_GT(pulled, 20);
    EXPECT_LT(pulled, 110 / 2.0f)
        << "the content follows the finger less than halfway past the end";
    // Half a second is also the time allowed for the spring-back below, so a spring that started
    // too early would show here.
    run(0.5f);
    EXPECT_LT(contentY(), -700) << "a finger that holds the content keeps it there";
    lift(kMiddle - Vec2(0, 110));
    run(0.5f);
    EXPECT_FLOAT_EQ(contentY(), -700);
    EXPECT_EQ(count(Event::BOUNCE_TOP), 1);
    // The spring-back counts as one automatic scroll, whose end is reported once and after
    // everything else.
    EXPECT_EQ(count(Event::AUTOSCROLL_ENDED), 1);
    EXPECT_EQ(events.back(), Event::AUTOSCROLL_ENDED);
}

TEST_F(ScrollViewTest, AFlingGoesOnDeceleratingAndStopsAtTheEnd) {
    view->jumpToPercentVertical(50);
    drag(kMiddle, kMiddle + Vec2(0, 60), 4);  // 15 points a frame: 900 points a second
    float released = contentY();
    std::vector<float> steps;
    for (int frame = 0; frame < 30; ++frame) {
        float before = contentY();
        tick(kFrame);
        // The distance covered in each frame, from which the deceleration is checked.
        steps.push_back(contentY() - before);
    }
    EXPECT_GT(contentY(), released + 50) << "the content kept moving";
    EXPECT_GT(steps.front(), 5);
    // No step may be longer than the one before; the small allowance absorbs float rounding in the
    // differences. Steps of zero after the stop pass as well.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "frame " << i;
    EXPECT_EQ(count(Event::AUTOSCROLL_ENDED), 1);

    // A hard fling towards the bottom ends there, without bounce exactly at the end.
    drag(kMiddle, kMiddle + Vec2(0, 200), 4);
    run(3);
    EXPECT_EQ(contentY(), 0);
    // One for the whole test: the first fling stopped short of the bottom, and resting at the end
    // doesn't repeat the event.
    EXPECT_EQ(count(Event::SCROLL_TO_BOTTOM), 1);
}

TEST_F(ScrollViewTest, WithBounceAFlingOvershootsTheEndAndComesBack) {
    view->setBounceEnabled(true);
    view->jumpToPercentVertical(65);           // y = −245
    drag(kMiddle, kMiddle + Vec2(0, 200), 4);  // released inside at −45, 3000 points a second
    ASSERT_TRUE(view->isAutoScrolling());
    float farthest = contentY();
    // Two seconds of frames, enough for the run past the end and the way back. The peak has to be
    // sampled every frame because the final position no longer shows it.
    for (int frame = 0; frame < 120; ++frame) {
        tick(kFrame);
        farthest = std::max(farthest, contentY());
    }
    EXPECT_GT(farthest, 1) << "it ran past the end";
    EXPECT_LE(farthest, 0.15f * 300 + 1) << "but not far";
    EXPECT_FLOAT_EQ(contentY(), 0);
    // The number of SCROLLING events depends on the frames each phase takes, so only the order of
    // the phases is compared: reaching the end, running past it, bouncing, returning, stopping.
    std::vector<Event> phases;  // the events with repeats folded
    for (Event e : events)
        if (phases.empty() || phases.back() != e) phases.push_back(e);
    EXPECT_EQ(phases, (std::vector<Event>{Event::SCROLLING, Event::SCROLL_TO_BOTTOM,
                                          Event::SCROLLING, Event::BOUNCE_BOTTOM, Event::SCROLLING,
                                          Event::AUTOSCROLL_ENDED}));
}

TEST_F(ScrollViewTest, RandomGesturesAlwaysSettleInsideTheBounds) {
    view->setDirection(ScrollView::Direction::BOTH);
    view->setInnerContainerSize({500, 1000});
    // The fixed seed repeats the same gestures in each run with the same standard library, so a
    // reported gesture number can be found again.
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    for (bool bounce : {false, true}) {
        view->setBounceEnabled(bounce);
        for (int gesture = 0; gesture < 60; ++gesture) {
            // Starts at least 5 points inside the view's edges so that the press lands on it; the
            // finger may then leave the view and the screen.
            Vec2 from(uniform(15, 205), uniform(25, 315));
            Vec2 to = from + Vec2(uniform(-400, 400), uniform(-600, 600));
            drag(from, to, 1 + gesture % 6);
            run(uniform(0, 0.3f));  // sometimes the next finger catches the content moving
            Vec2 p = view->getInnerContainerPosition();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            // With bounce the content may be past an end at this moment, so its bounds are checked
            // only once it has settled. The limit of −300 is 200 − 500.
            if (!bounce) {
                ASSERT_TRUE(p.x >= -300 && p.x <= 0 && p.y >= -700 && p.y <= 0)
                    << "gesture " << gesture;
            }
        }
        run(3);
        Vec2 p = view->getInnerContainerPosition();
        EXPECT_TRUE(p.x >= -300 && p.x <= 0 && p.y >= -700 && p.y <= 0) << "bounce " << bounce;
        EXPECT_FALSE(view->isAutoScrolling());
    }
}

TEST_F(ScrollViewTest, ATouchStopsAFling) {
    view->jumpToPercentVertical(10);
    drag(kMiddle, kMiddle + Vec2(0, 60), 4);
    tick(kFrame);
    // Without this the test would also pass for a fling that had already run out.
    ASSERT_TRUE(view->isAutoScrolling());
    press(kMiddle);
    float held = contentY();
    run(0.5f);
    EXPECT_EQ(contentY(), held);
    // Lifting without a move must not resume the old fling or start a new one.
    lift(kMiddle);
    run(0.5f);
    EXPECT_EQ(contentY(), held);
}

TEST_F(ScrollViewTest, AViewTakenOffStageMidDragLetsGoAndScrollsAgainWhenBack) {
    view->setBounceEnabled(true);
    // Holds a reference while the view has no parent; otherwise removeFromParent could destroy it
    // before it is added again.
    eng::Ptr<ScrollView> keep(view);
    drag(kMiddle, kMiddle - Vec2(0, 100), 5, false);
    ASSERT_LT(contentY(), -700);
    // No lift is ever sent for this finger, so leaving the stage has to end the drag by itself.
    view->removeFromParent();
    scene->addChild(view);
    run(0.5f);
    EXPECT_FLOAT_EQ(contentY(), -700) << "springs back: the finger is no longer holding it";
    view->scrollToBottom(0.5f, false);
    run(0.6f);
    EXPECT_EQ(contentY(), 0);
}

TEST_F(ScrollViewTest, ATapReachesTheChildAndADragTakesItOver) {
    auto* button = eng::HBox::create({200, 50});
    button->setTouchEnabled(true);
    button->setPosition(0, 500);  // view space 150…200 when the content is at −350
    view->addChild(button);
    view->jumpToPercentVertical(50);
    std::vector<std::string> log;
    recordTouches(button, &log);
    // The button's centre in world space: the view's bottom at 20 plus 175, midway between 150 and
    // 200.
    Vec2 onButton(110, 20 + 175);

    tap(onButton);
    EXPECT_EQ(log, (std::vector<std::string>{"BEGAN", "ENDED"}));
    EXPECT_EQ(contentY(), -350);

    log.clear();
    // Moves of 10 points: the first stays within the threshold and is lost, the other three move
    // the content by 30.
    drag(onButton, onButton + Vec2(0, 40), 4);
    EXPECT_EQ(contentY(), -350 + 30) << "the drag moved the content past the threshold";
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(log.front(), "BEGAN");
    EXPECT_EQ(log.back(), "CANCELED") << "the child does not see a tap";
}

TEST_F(ScrollViewTest, ChildrenOutsideTheViewAreNotDrawnNorTouched) {
    const eng::Color4B colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    const float rows[] = {0, 350, 900};  // only the middle one is in view at −350
    for (int i = 0; i < 3; ++i) {
        auto* layer = eng::ColorLayer::create(colours[i], 200, 40);
        layer->setPosition(0, rows[i]);
        view->addChild(layer);
    }
    view->jumpToPercentVertical(50);
    tick(kFrame);
    std::vector<eng::Color4B> drawn;
    for (const auto& call : device.calls)
        if (call.kind == eng::test::RecordingRenderDevice::Call::Kind::Triangles &&
            call.texture == nullptr && call.clipDepth == 1 && call.vertices.size() == 6)
            drawn.push_back(call.vertices[0].color);
    EXPECT_EQ(drawn, std::vector<eng::Color4B>{colours[1]});
    ASSERT_FALSE(device.clips.empty());
    // The device counts y downwards on a screen 480 high, so the view's top edge at 20 + 300 = 320
    // becomes 160.
    EXPECT_EQ(device.clips.back(), eng::Rect(10, 480 - 320, 200, 300))
        << "the view's rectangle in pixels, y down";

    auto* hidden = eng::HBox::create({200, 40});
    hidden->setTouchEnabled(true);
    hidden->setPosition(0, 300);  // just below the view, still on the screen
    view->addChild(hidden);
    std::vector<std::string> log;
    recordTouches(hidden, &log);
    // A point inside the hidden child: 335 − 350 + 20 = 5 in world space, below the view's bottom
    // edge at 20 yet on the screen. Only the clipping can keep the tap from reaching it.
    Vec2 below = view->getInnerContainer()->convertToWorldSpace({100, 335});
    ASSERT_GT(below.y, 0);
    tap(below);
    EXPECT_TRUE(log.empty());
}

// The view shows the content's y from 350 to 650 at 50 %. Each case changes children that were
// measured in an earlier frame; the next frame draws them where they are now.
TEST_F(ScrollViewTest, ChildrenThatMoveResizeOrHideAreDrawnWhereTheyAreNow) {
    // Stores the id as the layer's red, which redsOfClippedRects reads back to tell which children
    // were drawn.
    auto layer = [](int id, float y, float height = 40) {
        auto* l = eng::ColorLayer::create({static_cast<std::uint8_t>(id), 0, 0, 255}, 200, height);
        l->setPosition(0, y);
        return l;
    };
    struct Case {
        const char* what;
        std::function<void(eng::Node* content)>
            change;  // on children 1 (at 0), 2 (at 900) and 3 (at 400)
        std::vector<int> drawn;
    } cases[] = {
        {"nothing", [](eng::Node*) {}, {3}},
        {"a far child moved into view, a shown one out",
         [](eng::Node* c) {
             // 600 to 640 lies inside the visible 350 to 650, while child 3 at 700 has left it.
             c->getChildByTag(1)->setPosition(0, 600);
             c->getChildByTag(3)->setPosition(0, 700);
         },
         {1}},
        {"grown into view",
         [](eng::Node* c) {
             // Now spans 0 to 360 and reaches 10 points into the visible part, although its
             // position hasn't changed.
             c->getChildByTag(1)->setContentSize({200, 360});
         },
         {1, 3}},
        {"scaled into view",
         [](eng::Node* c) {
             // With the anchor at its top edge the layer grows downwards: 40 × 10 = 400 points
             // from 900, so it covers 500 to 900.
             c->getChildByTag(2)->setAnchorPoint({0, 1});
             c->getChildByTag(2)->setScaleY(10);
         },
         {2, 3}},
        {"hidden", [](eng::Node* c) { c->getChildByTag(3)->setVisible(false); }, {}},
        {"a grandchild moved into view",
         [&](eng::Node* c) {
             eng::Node* holder = eng::Node::create();  // no size of its own
             holder->setPosition(0, 900);
             holder->addChild(layer(4, 0));
             c->addChild(holder);
             // Draws one frame with the grandchild still at 900, so that its later move changes
             // something already measured.
             eng::Stage::instance().tick(kFrame);
             // 900 − 500 = 400 puts it in view while its holder, which has no size, stays outside;
             // the holder's own box is not enough to decide.
             holder->getChildren()[0]->setPosition(0, -500);
         },
         {3, 4}},
        {"more children moved in one frame than are followed one by one",
         [&](eng::Node* c) {
             std::vector<eng::Node*> added;
             for (int i = 0; i < 40; ++i) {
                 added.push_back(layer(10 + i, 0, 10));
                 c->addChild(added.back());
             }
             eng::Stage::instance().tick(kFrame);
             // Each layer is 10 high and ends up at 640 to 650, just inside the upper edge of the
             // visible part.
             for (eng::Node* node : added) node->setPositionY(640);
         },
         [] {
             std::vector<int> ids{3};
             for (int i = 0; i < 40; ++i) ids.push_back(10 + i);
             return ids;
         }()},
    };
    for (const Case& c : cases) {
        eng::Node* content = view->getInnerContainer();
        // Starts each case from the same three children, undoing what the previous one changed.
        view->removeAllChildren();
        view->addChild(layer(1, 0), 0, 1);
        view->addChild(layer(2, 900), 0, 2);
        view->addChild(layer(3, 400), 0, 3);
        view->jumpToPercentVertical(50);
        // The frame in which the children are measured; without it the change would be seen as
        // their first placement and the case would prove nothing.
        tick(kFrame);
        c.change(content);
        tick(kFrame);
        EXPECT_EQ(redsOfClippedRects(), c.drawn) << c.what;
    }
}

TEST_F(ScrollViewTest, AHorizontalViewDrawsTheColumnsInView) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize({1000, 300});
    for (int i = 0; i < 10; ++i) {
        auto* column = eng::ColorLayer::create({static_cast<std::uint8_t>(i), 0, 0, 255}, 100, 300);
        column->setPosition(static_cast<float>(i) * 100, 0);
        view->addChild(column);
    }
    view->jumpToPercentHorizontal(50);  // x from 400 to 600
    tick(kFrame);
    // Columns 4 and 5 fill 400 to 600; column 3 ends exactly at 400 and column 6 starts exactly at
    // 600.
    EXPECT_EQ(redsOfClippedRects(), (std::vector<int>{3, 4, 5, 6}))
        << "columns touching the edges included";
}

TEST_F(ScrollViewTest, TheScrollBarShowsTheVisibleShareAndHidesAfterItsTime) {
    view->setScrollBarWidth(7);
    view->setScrollBarPositionFromCorner({8, 7});
    view->setScrollBarAutoHideTime(0.5f);
    eng::ScrollBar* bar = view->getVerticalScrollBar();
    EXPECT_FALSE(bar->isVisible()) << "hidden until the content moves";
    EXPECT_FALSE(view->getHorizontalScrollBar()->isVisible());

    view->jumpToTop();
    // The view already starts at the top, so this jump is the movement that shows the bar and
    // starts its hiding time.
    view->jumpToPercentVertical(50);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getOpacity(), bar->getBarOpacity());
    float track = 300 - 2 * 7;
    // The bar takes the visible share of its track: 286 × 300 / 1000 = 85.8.
    EXPECT_FLOAT_EQ(bar->getBarLength(), track * 300 / 1000);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 200 - 8 - 7);
    // At 50 % the free part of the track is split evenly: 7 + (286 − 85.8) / 2 = 107.1.
    EXPECT_FLOAT_EQ(bar->getPositionY(), 7 + (track - bar->getBarLength()) / 2);

    // 15 frames are 0.25 s, half of the hiding time, hence about half the opacity.
    tick(kFrame, 15);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_NEAR(bar->getOpacity(), bar->getBarOpacity() / 2, 2) << "fading";
    tick(kFrame, 15);
    EXPECT_FALSE(bar->isVisible()) << "gone 0.5 s after the last movement";

    view->setScrollBarEnabled(false);
    // Moves the content from the middle to the top, which would have shown an enabled bar.
    view->jumpToTop();
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
