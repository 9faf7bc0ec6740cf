/*
 * Renders a list with the real SDL device and checks single pixels of the result. SetUp builds the
 * stage, scene and list; a test scrolls or drags it, and shoot then draws one frame, saves it as a
 * picture and returns its pixels. The saved pictures are not compared with anything; the pixel
 * checks rest on plain colours, so they do not depend on how the text looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/HBox.h"
#include "engine/widgets/ListView.h"

namespace {

constexpr eng::Color3B kBackdrop{40, 40, 40}, kLight{250, 250, 250}, kTinted{220, 230, 245};

// Real headless frames of a 300 × 400 list of 40 labelled rows at (30, 120) of a 360 × 640
// screen. The pictures are kept in widgets-screens/ in the test's build folder.
class ListViewScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = eng::SdlRenderDevice::createHeadless(360, 640);
        ASSERT_NE(device, nullptr);
        eng::Stage& stage = eng::Stage::instance();
        stage.reset();
        stage.setRenderDevice(device.get());
        stage.setTextRasterizer(&rasterizer);
        stage.setPngWriter(eng::savePng);
        stage.setFrameSize({360, 640});
        stage.setDesignResolutionSize(360, 640);
        stage.setClearColor({kBackdrop, 255});
        eng::Scene* scene = eng::Scene::create();
        stage.runWithScene(scene);
        list = makeList();
        scene->addChild(list);
    }
    // The stage was given plain pointers to the device and rasterizer, so it is reset while both
    // members still exist.
    void TearDown() override { eng::Stage::instance().reset(); }

    static eng::ListView* makeList() {
        auto* list = eng::ListView::create();
        list->setContentSize({300, 400});
        list->setPosition(30, 120);
        list->setBounceEnabled(true);
        list->setScrollBarWidth(7);
        list->setScrollBarPositionFromCorner({8, 7});
        list->setScrollBarColor({90, 90, 90});
        list->setScrollBarOpacity(200);
        list->setScrollBarAutoHideTime(0.5f);
        const char* const names[] = {"Ghana", "Ελλάδα", "Россия", "日本", "中国", "대한민국"};
        for (int i = 0; i < 40; ++i) {
            auto* row = eng::HBox::create({300, 50});
            row->setBackGroundColorType(eng::HBox::BackGroundColorType::SOLID);
            row->setBackGroundColor(i % 2 ? kTinted : kLight);
            auto* label = eng::Label::createWithSystemFont(
                std::to_string(i + 1) + "  " + names[i % 6], "Sans", 22);
            label->setTextColor({30, 30, 30, 255});
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(60, 25);
            row->addChild(label);
            list->pushBackCustomItem(row);
        }
        return list;
    }

    // Draws a frame, keeps it as `name` and reads it back.
    eng::Image shoot(const std::string& name) {
        eng::Stage::instance().tick(1 / 60.0f);
        const std::filesystem::path folder = "widgets-screens";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(eng::Stage::instance().saveScreenshot((folder / name).string()));
        return device->readPixels();
    }
    static eng::Color3B colourAt(const eng::Image& frame, int x, int y) {
        const std::uint8_t* p = frame.pixel(x, y);
        return eng::Color3B{p[0], p[1], p[2]};
    }

    eng::AutoreleasePool pool;
    std::unique_ptr<eng::SdlRenderDevice> device;
    eng::SdlTextRasterizer rasterizer;
    eng::ListView* list = nullptr;
};

TEST_F(ListViewScreenshotTest, AListScrolledToTheMiddleIsClippedToItsRectangle) {
    // The 40 rows make 2000 of content in a view of 400, so halfway means 800 of the 1600 that can
    // be scrolled.
    list->jumpToPercentVertical(50);
    eng::Image frame = shoot("list_middle.png");
    ASSERT_EQ(frame.width, 360);
    // The list covers pixels x 30…330 and y 120…520 (y down).
    EXPECT_EQ(colourAt(frame, 200, 110), kBackdrop) << "rows above the list are clipped";
    EXPECT_EQ(colourAt(frame, 200, 530), kBackdrop) << "and below it";
    EXPECT_EQ(colourAt(frame, 10, 300), kBackdrop);
    // Labels start 60 into the row, at x 90, so x 40 shows bare background. Either row colour will
    // do.
    eng::Color3B row = colourAt(frame, 40, 300);
    EXPECT_TRUE(row == kLight || row == kTinted);
    // The scroll bar: 8 from the right edge, 7 wide, halfway down its track.
    EXPECT_LT(colourAt(frame, 330 - 8 - 4, 320).r, 200) << "the bar darkens the row under it";
}

TEST_F(ListViewScreenshotTest, AListPulledPastItsTopShowsTheGapAndAShorterBar) {
    eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
    events.dispatchTouchBegan(1, {180, 400});
    for (int i = 1; i <= 10; ++i) {
        eng::Stage::instance().tick(1 / 60.0f);
        // Touch y runs upwards, so the finger goes down 160 in all and drags the content below its
        // top position.
        events.dispatchTouchMoved(1, {180, 400.0f - 16 * static_cast<float>(i)});
    }
    // With its top aligned the content stands at 400 - 2000 = -1600; how far it lies below that is
    // the gap.
    float gap = -(2000 - 400) - list->getInnerContainerPosition().y;
    ASSERT_GT(gap, 40);
    // The picture is taken with the finger still down, since gap was measured before this extra
    // tick and must still hold.
    eng::Image frame = shoot("list_pulled.png");
    EXPECT_EQ(colourAt(frame, 40, 120 + 10), kBackdrop) << "nothing above the first row";
    EXPECT_EQ(colourAt(frame, 40, 120 + static_cast<int>(gap) + 10), kLight)
        << "the first row moved down";
    // The track is the view less 7 at both ends: 386 × 400 / 2000 = 77.2. The gap is taken off
    // that, down to three bar widths: a gap of 60 would leave 17.2, so 21 applies.
    float full = (400 - 14) * 400 / 2000.0f;
    EXPECT_FLOAT_EQ(list->getVerticalScrollBar()->getBarLength(), std::max(full - gap, 3 * 7.0f))
        << "shorter";
    events.dispatchTouchEnded(1, {180, 240});
}

}  // namespace
