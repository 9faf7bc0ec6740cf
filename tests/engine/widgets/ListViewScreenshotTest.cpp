#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/HBox.h"
#include "engine/widgets/ListView.h"

namespace {

// A real headless frame of a list scrolled to its middle: rows clipped at the list's edges and
// the scroll bar at the right. The picture is kept as widgets-screens/list_middle.png in the
// test's build folder.
TEST(ListViewScreenshotTest, AListScrolledToTheMiddleIsClippedToItsRectangle) {
    eng::AutoreleasePool pool;
    std::unique_ptr<eng::SdlRenderDevice> device = eng::SdlRenderDevice::createHeadless(360, 640);
    ASSERT_NE(device, nullptr);
    eng::SdlTextRasterizer rasterizer;
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    stage.setRenderDevice(device.get());
    stage.setTextRasterizer(&rasterizer);
    stage.setPngWriter(eng::savePng);
    stage.setFrameSize({360, 640});
    stage.setDesignResolutionSize(360, 640);
    stage.setClearColor({40, 40, 40, 255});
    eng::Scene* scene = eng::Scene::create();
    stage.runWithScene(scene);

    const eng::Color3B light{250, 250, 250}, tinted{220, 230, 245};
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
        row->setBackGroundColor(i % 2 ? tinted : light);
        auto* label = eng::Label::createWithSystemFont(std::to_string(i + 1) + "  " + names[i % 6], "Sans", 22);
        ASSERT_NE(label, nullptr);
        label->setTextColor({30, 30, 30, 255});
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(60, 25);
        row->addChild(label);
        list->pushBackCustomItem(row);
    }
    scene->addChild(list);
    list->jumpToPercentVertical(50);
    stage.tick(1 / 60.0f);

    const std::filesystem::path folder = "widgets-screens";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(stage.saveScreenshot((folder / "list_middle.png").string()));

    eng::Image frame = device->readPixels();
    ASSERT_EQ(frame.width, 360);
    auto colourAt = [&](int x, int y) {
        const std::uint8_t* p = frame.pixel(x, y);
        return eng::Color3B{p[0], p[1], p[2]};
    };
    // The list covers pixels x 30…330 and y 120…520 (y down).
    EXPECT_EQ(colourAt(200, 110), (eng::Color3B{40, 40, 40})) << "rows above the list are clipped";
    EXPECT_EQ(colourAt(200, 530), (eng::Color3B{40, 40, 40})) << "and below it";
    EXPECT_EQ(colourAt(10, 300), (eng::Color3B{40, 40, 40}));
    eng::Color3B row = colourAt(40, 300);
    EXPECT_TRUE(row == light || row == tinted);
    // The scroll bar: 8 from the right edge, 7 wide, halfway down its track.
    eng::Color3B bar = colourAt(330 - 8 - 4, 320);
    EXPECT_LT(bar.r, 200) << "the bar darkens the row under it";
    stage.reset();
}

}  // namespace
