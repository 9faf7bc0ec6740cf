// The cost of laying out a 40-word marked-up text (colours, a subscript, an inline picture, a
// line break) into lines at a given width, with the real text rasterizer, as a question or a
// result message is laid out once per screen.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "ui/LabelConfig.h"
#include "ui/RichString.h"

namespace {

const std::string kMarkup =
    "Which flag belongs to \\text[color-red=200,color-green=40,color-blue=40]{Côte d’Ivoire}, the "
    "country "
    "whose coast gave its name to a trade? Its three vertical bands are orange, white and green; "
    "water is H_{2}O and its area is about 322 000 km^{2}. \\br{}Answer right to earn "
    "\\text[color-green=150]{+2} \\image[scale=0.5]{flags/ci.png} and keep your streak of stars "
    "alive "
    "today.";

void markup_layout_forty_words(benchmark::State& state) {
    eng::SdlTextRasterizer rasterizer;
    auto device = eng::SdlRenderDevice::createHeadless(320, 480);
    eng::Stage::instance().setTextRasterizer(&rasterizer);
    eng::Stage::instance().setRenderDevice(device.get());
    eng::Files::instance().addSearchPath(VEXILLA_RESOURCE_DIR "/sd");
    const float width = static_cast<float>(state.range(0));
    state.SetLabel(width > 0
                       ? "laying the marked-up text out into lines of the given width (points)"
                       : "laying the marked-up text out without a width (no wrapping)");
    LabelConfig config("DejaVu Sans", 20, eng::Color3B{0, 0, 0});
    float height = 0;
    for (auto _ : state) {
        eng::AutoreleasePool pool;
        RichString* text = RichString::create(kMarkup, config, 1);
        eng::Node* node = text->createNodeWithObjects(nullptr, width, 0);
        benchmark::DoNotOptimize(node);
        height = node->getContentSize().height;
    }
    state.counters["height_pt"] = height;
    eng::Stage::instance().reset();
}
BENCHMARK(markup_layout_forty_words)
    ->ArgName("width_pt")
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
