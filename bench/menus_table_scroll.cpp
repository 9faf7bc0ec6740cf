// The frame cost of the real table screen while the player scrolls the Africa table: the game's
// settings, fonts and pictures at 720x1280 headless, and a finger that drags the list up stroke
// after stroke (each stroke lifted, so the list flings between them) until the end, then back
// down to the top, and so on. Every sample is one whole frame: touch handling, scrolling,
// recycling of rows, new cells from the data source, and drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/BaseScene.h"
#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/TableLayer.h"
#include "quiz/DatabaseManager.h"
#include "quiz/Player.h"
#include "quiz/TableData.h"
#include "ui/Settings.h"

namespace {

constexpr float kStep = 1 / 60.0f;
// Points the finger moves a frame (about 900 points a second), and frames it rests between
// strokes.
constexpr float kFingerSpeed = 15;
constexpr int kRestFrames = 6;

// The table screen of "AfricaTable" running on a headless stage, and the finger scrolling it.
class ScrollingTable {
  public:
    ScrollingTable() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("vexilla-bench-table-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        eng::Files::instance().setWritablePath(folder_.string() + "/");
        eng::KeyValueStore::instance().setFilePath((folder_ / "settings.plist").string());
        eng::Files::instance().setResourceRoot(VEXILLA_RESOURCE_DIR);

        eng::Stage& stage = eng::Stage::instance();
        device_ = eng::SdlRenderDevice::createHeadless(720, 1280);
        stage.setRenderDevice(device_.get());
        stage.setTextRasterizer(&rasterizer_);
        stage.setFrameSize({720, 1280});
        Settings::settings()->setup({0, 0});
        Settings::settings()->setLanguage("en", false);
        DatabaseManager::manager()->loadGameDatabases();
        auto* data = dynamic_cast<TableData*>(Player::player()->quizModeWithName("AfricaTable"));
        if (!data) return;
        BaseScene* scene = TableLayer::sceneWithTableData(data);
        if (!scene) return;
        stage.runWithScene(scene);
        screen_ = dynamic_cast<TableLayer*>(scene->getChildren().front().get());
        for (int i = 0; i < 30; ++i) stage.tick(kStep);  // entrance, first cells
        const eng::Node* list = screen_->table->getListView();
        const eng::Size size = list->getContentSize();
        low_ = list->convertToWorldSpace({size.width / 3, size.height * 0.1f});
        high_ = list->convertToWorldSpace({size.width / 3, size.height * 0.9f});
    }
    ~ScrollingTable() {
        eng::Stage::instance().reset();
        Player::destroyInstance();
        DatabaseManager::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    [[nodiscard]] bool ready() const { return screen_ != nullptr; }
    [[nodiscard]] int passes() const { return passes_; }

    // One frame of the finger's motion, then the frame itself.
    void frame() {
        eng::AutoreleasePool pool;
        moveFinger();
        eng::Stage::instance().tick(kStep);
    }

  private:
    void moveFinger() {
        eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
        if (resting_ > 0) {
            if (--resting_ == 0) {
                finger_ = upwards_ ? low_ : high_;
                events.dispatchTouchBegan(1, finger_);
            }
            return;
        }
        finger_.y += upwards_ ? kFingerSpeed : -kFingerSpeed;
        const bool strokeDone = upwards_ ? finger_.y >= high_.y : finger_.y <= low_.y;
        if (!strokeDone) {
            events.dispatchTouchMoved(1, finger_);
            return;
        }
        events.dispatchTouchEnded(1, finger_);
        resting_ = kRestFrames;
        // At an end of the table the strokes turn round.
        const float position = screen_->table->getScrollPosition();
        const float top = screen_->table->getListView()->getContentSize().height -
                          screen_->table->getListView()->getInnerContainerSize().height;
        if (upwards_ && position >= -1) {
            upwards_ = false;
            ++passes_;
        } else if (!upwards_ && position <= top + 1) {
            upwards_ = true;
            ++passes_;
        }
    }

    std::filesystem::path folder_;
    std::unique_ptr<eng::SdlRenderDevice> device_;
    eng::SdlTextRasterizer rasterizer_;
    TableLayer* screen_ = nullptr;
    eng::Vec2 low_, high_, finger_;
    bool upwards_ = true;
    int resting_ = 1;
    int passes_ = 0;
};

// Made on first use and kept over the repetitions (each is one frame); main() ends it.
std::unique_ptr<ScrollingTable> g_table;

ScrollingTable& scrollingTable() {
    if (!g_table) g_table = std::make_unique<ScrollingTable>();
    return *g_table;
}

void menus_table_scroll_frame(benchmark::State& state) {
    ScrollingTable& table = scrollingTable();
    if (!table.ready()) {
        state.SkipWithError("the Africa table screen could not be made");
        return;
    }
    state.SetLabel("one Stage::tick of the Africa table screen while a finger scrolls it");
    for (auto _ : state) table.frame();
    state.counters["passes"] = table.passes();
}
// About 25 s of scrolling: several passes from the top of the table to its end and back.
BENCHMARK(menus_table_scroll_frame)
    ->Iterations(1)
    ->Repetitions(1500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_table.reset();
    benchmark::Shutdown();
    return 0;
}
