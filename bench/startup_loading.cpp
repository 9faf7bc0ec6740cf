// Start-up costs: reading the 46 string tables of the 23 languages into fresh tables, and the
// whole of Settings::setup (screen class, search paths, labels, safe area, languages, sound).
// Setup reads the tables into the process's one Localization, which keeps them: only the first
// run is a real first launch (startup_settings_setup_first_launch, one sample); later runs replace
// entries instead of creating them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "services/Localization.h"
#include "ui/ScreenInfo.h"
#include "ui/Settings.h"

namespace {

void useResources() {
    eng::Files& files = eng::Files::instance();
    files.setResourceRoot(VEXILLA_RESOURCE_DIR);
    files.setSearchPaths(searchPathsForResourceClass(0));
}

void startup_load_all_string_tables(benchmark::State& state) {
    state.SetLabel("reading the 46 string tables of the 23 languages into a fresh table set");
    useResources();
    std::size_t entries = 0;
    for (auto _ : state) {
        Localization localization;
        for (const std::string& code : Settings::languageCodes()) {
            localization.loadLocale(code, "localization/" + code + ".strings");
            localization.loadLocale(code, "localization/" + code + "-var.strings");
        }
        entries = 0;
        for (const std::string& code : localization.getLanguages()) {
            entries += localization.tableForLanguage(code)->size();
        }
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
    if (entries == 0) state.SkipWithError("resources/ holds no string tables");
}
BENCHMARK(startup_load_all_string_tables)->Unit(benchmark::kMillisecond);

void startup_settings_setup(benchmark::State& state, const char* what) {
    state.SetLabel(what);
    // Nothing stored yet.
    eng::KeyValueStore::instance().setFilePath("/nonexistent/vexilla-bench/settings.plist");
    eng::Stage::instance().setFrameSize({1080, 1920});
    eng::AutoreleasePool pool;
    for (auto _ : state) {
        useResources();
        Settings settings;
        settings.setup({0, 0});
        benchmark::DoNotOptimize(settings.bannerTop);
    }
}
// Registered before the repeated one so that it finds no tables loaded yet.
BENCHMARK_CAPTURE(startup_settings_setup, first_launch,
                  "Settings::setup at the first launch (string tables not yet loaded)")
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup_settings_setup, again,
                  "Settings::setup with the string tables already loaded")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
