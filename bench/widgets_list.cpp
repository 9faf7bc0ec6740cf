// What a scrolling list costs per frame: one headless 720 × 1280 frame of a list of labelled rows
// scrolled by the same 8 points each frame whatever its length (only the rows in view are
// drawn), and one drag step of the finger (moving the content, events, scroll bar). Lists of
// 100, 1000 and 10 000 rows: a frame must cost the same at every length.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

constexpr float kFrame = 1 / 60.0f;

// A running stage showing one list of `rows` rows of 80 points.
class ListStage {
  public:
    explicit ListStage(int rows) : device_(eng::SdlRenderDevice::createHeadless(720, 1280)) {
        eng::Stage& stage = eng::Stage::instance();
        stage.reset();
        stage.setTextRasterizer(&rasterizer_);
        stage.setRenderDevice(device_.get());
        stage.setFrameSize({720, 1280});
        stage.setDesignResolutionSize(720, 1280);
        eng::Scene* scene = eng::Scene::create();
        stage.runWithScene(scene);
        list = eng::ListView::create();
        list->setContentSize({680, 1100});
        list->setPosition(20, 80);
        list->setBounceEnabled(true);
        list->setItemLayout(eng::ListView::ItemLayout::ABSOLUTE);
        for (int i = 0; i < rows; ++i) {
            auto* row = eng::HBox::create({680, 80});
            row->setBackGroundColorType(eng::HBox::BackGroundColorType::SOLID);
            row->setBackGroundColor(i % 2 ? eng::Color3B{235, 240, 250} : eng::Color3B::WHITE);
            row->setTouchEnabled(true);
            row->setPosition(0, static_cast<float>(rows - 1 - i) * 80);
            auto* label =
                eng::Label::createWithSystemFont("Row " + std::to_string(i), "DejaVu Sans", 28);
            label->setTextColor({30, 30, 30, 255});
            label->setPosition(200, 40);
            row->addChild(label);
            list->pushBackCustomItem(row);
        }
        scene->addChild(list);
        list->forceDoLayout();
        list->jumpToTop();
        stage.tick(kFrame);
    }
    ~ListStage() { eng::Stage::instance().reset(); }

    eng::ListView* list = nullptr;

  private:
    eng::SdlTextRasterizer rasterizer_;
    std::unique_ptr<eng::SdlRenderDevice> device_;
};

constexpr float kScrollStep = 8;

void widgets_list_frame(benchmark::State& state) {
    state.SetLabel("one Stage::tick after scrolling the list by 8 points");
    eng::AutoreleasePool setup;
    ListStage stage(static_cast<int>(state.range(0)));
    eng::ListView& list = *stage.list;
    // From the top of the content down to its end, then from the top again.
    const float top = list.getContentSize().height - list.getInnerContainerSize().height;
    float y = top;
    const unsigned drawnBefore = eng::Stage::instance().getDrawnFrames();
    for (auto _ : state) {
        y = y + kScrollStep > 0 ? top : y + kScrollStep;
        list.setInnerContainerPosition({0, y});
        eng::Stage::instance().tick(kFrame);
    }
    // 1: every scrolled frame was drawn (the stage draws only frames that changed).
    state.counters["drawn_per_call"] =
        static_cast<double>(eng::Stage::instance().getDrawnFrames() - drawnBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(widgets_list_frame)
    ->ArgName("rows")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

void widgets_list_drag_step(benchmark::State& state) {
    state.SetLabel("one touch move of 3 points over the list (no frame drawn)");
    eng::AutoreleasePool setup;
    ListStage stage(static_cast<int>(state.range(0)));
    eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
    eng::Vec2 finger(360, 600);
    events.dispatchTouchBegan(1, finger);
    float step = 3;
    for (auto _ : state) {
        if (finger.y > 1100 || finger.y < 100) step = -step;
        finger.y += step;
        events.dispatchTouchMoved(1, finger);
    }
    events.dispatchTouchEnded(1, finger);
}
BENCHMARK(widgets_list_drag_step)
    ->ArgName("rows")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
