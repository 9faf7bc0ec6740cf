// The cost of scrolling a table by one screen: the rows that come into view get their cells
// from the data source, the widgets of the rows that left are reused. The figure must not grow
// with the number of rows (100, 1000 and 10 000 rows are measured).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "ui/LabelConfig.h"
#include "ui/TableItem.h"
#include "ui/TableNode.h"

namespace {

// Two columns of labels, as the reference table shows a name and a capital.
class LabelSource : public TableNodeDataSource {
  public:
    explicit LabelSource(int rows) : rows_(rows) {}
    float getItemHeight(TableNode*) override { return 39; }
    eng::Node* getItemContent(TableNode*, const eng::Size&, int row, int column) override {
        return eng::Label::createWithSystemFont(
            (column == 0 ? "Country " : "Capital ") + std::to_string(row), "DejaVu Sans", 18);
    }
    int getNumberOfItems(TableNode*) override { return rows_; }
    int getNumberOfColumns(TableNode*) override { return 2; }
    float getHeaderHeight(TableNode*) override { return 30; }
    std::vector<float> getColumnRelativeWidths(TableNode*) override { return {1.0f, 0.5f}; }

  private:
    int rows_;
};

void markup_table_scroll_one_screen(benchmark::State& state) {
    state.SetLabel(
        "scrolling the table by one screen (400 points): cells of the rows coming into view");
    eng::SdlTextRasterizer rasterizer;
    auto device = eng::SdlRenderDevice::createHeadless(320, 480);
    eng::Stage::instance().setTextRasterizer(&rasterizer);
    eng::Stage::instance().setRenderDevice(device.get());
    eng::Files::instance().addSearchPath(VEXILLA_RESOURCE_DIR "/sd");
    {
        eng::AutoreleasePool setup;
        LabelSource source(static_cast<int>(state.range(0)));
        eng::Ptr<TableNode> table = TableNode::create(&source, {320, 430}, 20);
        table->reloadData();
        const float screen = 400;
        float top = table->getScrollPosition();
        float y = top;
        for (auto _ : state) {
            eng::AutoreleasePool pool;
            y += screen;
            if (y > 0) y = top;  // start over at the top when the bottom is reached
            table->setScrollPosition(y);
            benchmark::DoNotOptimize(table->getRowWidgets().front()->row);
        }
        state.counters["widgets"] = static_cast<double>(table->getRowWidgets().size());
    }
    eng::Stage::instance().reset();
}
BENCHMARK(markup_table_scroll_one_screen)
    ->ArgName("rows")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
