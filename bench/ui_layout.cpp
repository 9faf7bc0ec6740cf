// The cost of the constraint layout for a screen the size of the main menu: 40 nodes and 60
// constraints (title, back and settings buttons, a bulb counter, six continent buttons with
// their labels, and a row of stars under each).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ptr.h"
#include "engine/scene/Node.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/Layout.h"
#include "ui/ListConstraints.h"

namespace {

eng::Node* makeNode(float width, float height) {
    eng::Node* node = eng::Node::create();
    node->setContentSize({width, height});
    node->setAnchorPoint({0.5f, 0.5f});
    return node;
}

// Names built by appending: GCC 12 reports a false -Wrestrict on chains of string operator+.
std::string indexed(const char* prefix, int i) {
    std::string name(prefix);
    name += std::to_string(i);
    return name;
}

std::string star(int row, int column) {
    std::string name = indexed("s", row);
    name += '_';
    name += std::to_string(column);
    return name;
}

// Adds the 40 nodes and 60 constraints of the menu-sized screen.
void buildMenuScreen(Layout& layout) {
    layout.addChild(makeNode(300, 60), "title");
    layout.addChild(makeNode(40, 40), "back");
    layout.addChild(makeNode(40, 40), "settings");
    layout.addChild(makeNode(80, 30), "bulbs");
    for (int i = 0; i < 6; ++i) {
        layout.addChild(makeNode(120, 80), indexed("b", i));
        layout.addChild(makeNode(110, 20), indexed("l", i));
        for (int j = 0; j < 4; ++j) layout.addChild(makeNode(16, 16), star(i, j));
    }

    layout.addConstraint(new CSAlignX("title", "center"));
    layout.addConstraint(new CSUnderY("title", "status-bar-bottom", 0.02f));
    layout.addConstraint(new CSUnderY("back", "status-bar-bottom", 0.01f));
    layout.addConstraint(new CSRightX("back", "left", 0.05f));
    layout.addConstraint(new CSLeftX("settings", "right", 0.05f));
    layout.addConstraint(new CSAlignY("settings", "back"));
    layout.addConstraint(new CSRight("bulbs", "back", 0.05f));
    for (int row = 0; row < 3; ++row) {
        layout.addConstraint(new CSRight(indexed("b", 2 * row + 1), indexed("b", 2 * row), 0.1f));
        layout.addConstraint(new CSCenterEdgesX(indexed("b", 2 * row), indexed("b", 2 * row + 1)));
    }
    layout.addConstraint(new CSSameX("b2", "b0"));
    layout.addConstraint(new CSSameDistanceY({"title", "b0", "b2", "b4", "banner-top"}));
    for (int i = 0; i < 6; ++i) {
        layout.addConstraint(new CSUnder(indexed("l", i), indexed("b", i), 0.01f));
        layout.addConstraint(new CSUnderY(star(i, 0), indexed("l", i), 0.005f));
        layout.addConstraint(new CSAlignX(star(i, 0), indexed("l", i)));
        for (int j = 1; j < 4; ++j)
            layout.addConstraint(new CSRight(star(i, j), star(i, j - 1), 0.01f));
    }
    // Redundant but consistent equations, as screens often state them.
    for (int row = 0; row < 3; ++row)
        layout.addConstraint(new CSSameY(indexed("l", 2 * row + 1), indexed("l", 2 * row)));
    for (int i = 0; i < 6; ++i) layout.addConstraint(new CSAlignY(star(i, 3), star(i, 0)));
}

void ui_layout_solve_menu_screen(benchmark::State& state) {
    state.SetLabel("solving the 60 constraints of the menu-sized screen again");
    eng::AutoreleasePool pool;
    eng::Ptr<eng::Node> container = makeNode(480, 800);
    Layout layout(container, 50, 780);
    buildMenuScreen(layout);
    for (auto _ : state) {
        layout.layout();
        benchmark::DoNotOptimize(layout.objectByName("s5_3"));
    }
}
BENCHMARK(ui_layout_solve_menu_screen)->Unit(benchmark::kMicrosecond);

// What a screen pays in all: building the layout, its objects and constraints, and solving.
void ui_layout_build_and_solve_menu_screen(benchmark::State& state) {
    state.SetLabel(
        "building the menu-sized screen's layout (40 nodes, 60 constraints) and solving it");
    eng::AutoreleasePool pool;
    eng::Ptr<eng::Node> container = makeNode(480, 800);
    for (auto _ : state) {
        {
            Layout layout(container, 50, 780);
            buildMenuScreen(layout);
            layout.layout();
        }
        state.PauseTiming();
        container->removeAllChildren();
        pool.drain();
        state.ResumeTiming();
    }
}
BENCHMARK(ui_layout_build_and_solve_menu_screen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
