// The rich-text markup on arbitrary bytes: parsing and laying out must never crash, hang or
// read out of bounds, and the container must come out with a sane size. The first byte picks
// the line width (0 is unbounded), the second the options; the rest is the markup.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Stage.h"
#include "tests/ui/RichStringRasterizer.h"
#include "ui/LabelConfig.h"
#include "ui/RichString.h"

namespace {

[[noreturn]] void failWith(const char* what) {
    std::fprintf(stderr, "MarkupFuzz: %s\n", what);
    std::abort();
}

// Font-free widths keep each run fast; pictures do not load without a device, as when a
// content file is missing.
markup_test::FixedWidthRasterizer& rasterizer() {
    static markup_test::FixedWidthRasterizer instance;
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Stage::instance().setTextRasterizer(&rasterizer());
    eng::AutoreleasePool pool;
    float width = size > 0 ? static_cast<float>(data[0]) * 2 : 0;
    std::uint8_t options = size > 1 ? data[1] : 0;
    std::string markup =
        size > 2 ? std::string(reinterpret_cast<const char*>(data) + 2, size - 2) : std::string();

    RichNodeMap nodes{{"star", eng::Node::create()}};
    nodes["star"]->setContentSize({30, 30});
    RichString* text =
        RichString::create(markup, LabelConfig("Arial", 20, eng::Color3B{0, 0, 0}), 1);
    text->centered = options & 1;
    text->lineSpacing = (options & 2) ? 4 : 0;
    eng::Node* node = text->createNodeWithObjects((options & 4) ? &nodes : nullptr, width, 0);
    if (!node) failWith("no container");
    const eng::Size& box = node->getContentSize();
    if (!std::isfinite(box.width) || !std::isfinite(box.height) || box.width < 0 || box.height < 0)
        failWith("container of a bad size");
    if (node->getChildrenCount() > markup.size() + 1) failWith("more pieces than markup bytes");

    // A second layout of the same markup after setString must not depend on the first.
    text->setString(markup);
    eng::Node* again = text->createNodeWithObjects((options & 4) ? &nodes : nullptr, width, 0);
    if (!again || !(again->getContentSize() == box))
        failWith("the same markup laid out twice differs");
    return 0;
}
