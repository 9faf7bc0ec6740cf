// The cost of building the main menu at 720x1280 with the shipped content: the whole screen with
// its 6 continents, star rows and the bottom row laid out by the constraint layout, and the same
// with a continent's submenu open (its 7 modes, progress texts, stars and reset button).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/BaseLayer.h"
#include "app/BaseScene.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/MainMenuLayer.h"
#include "quiz/DatabaseManager.h"
#include "quiz/Player.h"
#include "ui/ParameterSet.h"
#include "ui/Settings.h"

namespace {

// A headless 720x1280 stage set up as the game sets itself up, with the databases loaded and
// the player's files in a folder of their own.
struct MenuWorld {
    MenuWorld() {
        folder = std::filesystem::temp_directory_path() / "vexilla-bench-menu";
        std::filesystem::create_directories(folder);
        eng::Files::instance().setWritablePath(folder.string() + "/");
        eng::KeyValueStore::instance().setFilePath((folder / "settings.plist").string());
        eng::Files::instance().setResourceRoot(VEXILLA_RESOURCE_DIR);
        device = eng::SdlRenderDevice::createHeadless(720, 1280);
        text = std::make_unique<eng::SdlTextRasterizer>();
        eng::Stage& stage = eng::Stage::instance();
        stage.setRenderDevice(device.get());
        stage.setTextRasterizer(text.get());
        stage.setFrameSize({720, 1280});
        Settings::settings()->setup({0, 0});
        Settings::settings()->setLanguage("en", false);
        DatabaseManager::manager()->loadGameDatabases();
        BaseLayer::m_currentLayerTag = LayerTag::MainMenu;
    }
    std::filesystem::path folder;
    std::unique_ptr<eng::SdlRenderDevice> device;
    std::unique_ptr<eng::SdlTextRasterizer> text;
};

MenuWorld& world() {
    static MenuWorld instance;
    return instance;
}

void menus_main_menu_build(benchmark::State& state) {
    state.SetLabel(state.range(0) ? "building the main menu with the Asia submenu open"
                                  : "building the main menu (main panel)");
    world();
    for (auto _ : state) {
        eng::AutoreleasePool pool;
        ParameterSet* parameters = nullptr;
        if (state.range(0)) {
            parameters = ParameterSet::create();
            parameters->add("group", "Asia");
        }
        benchmark::DoNotOptimize(MainMenuLayer::scene(parameters));
    }
}
BENCHMARK(menus_main_menu_build)->ArgName("submenu")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
