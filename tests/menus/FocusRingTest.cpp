// The keyboard's focus ring cuts through no text: on every screen of the tour, at the smallest
// screen class at every text size and at a large one, the ring is put on each item the keyboard
// reaches there in turn, and no part of its line may cover a text shown beside it (a caption under
// a button, the next button's title, a progress line), nor leave the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/menus/FocusNavigator.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/ClipNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "tests/menus/support/ScreenTour.h"
#include "ui/TextSize.h"

namespace {

// A screen size at a text size.
struct Screen {
    eng::Size size;
    TextSize text;
};
using Param = std::tuple<const TourScreen*, Screen>;

struct Text {
    std::string text;
    eng::Rect box;
};

class FocusRingTest : public ScreenTourStage, public ::testing::WithParamInterface<Param> {
  protected:
    [[nodiscard]] eng::Size frameSize() const override { return std::get<1>(GetParam()).size; }
    [[nodiscard]] TextSize textSize() const override { return std::get<1>(GetParam()).text; }

    static eng::Rect world(const eng::Node* node) {
        return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
    }

    static bool meet(const eng::Rect& a, const eng::Rect& b) {
        const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
        const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
        return w > 0.01f && h > 0.01f;
    }

    // Every text shown under `node`, as far as the scrolling views it is in show it.
    static void collect(const eng::Node* node, eng::Rect clip, std::vector<Text>& out) {
        if (!node->isVisible()) return;
        if (const auto* label = dynamic_cast<const eng::Label*>(node);
            label && !label->getString().empty() && label->getDisplayedOpacity() > 0) {
            const eng::Rect box = world(label);
            if (meet(box, clip)) out.push_back({label->getString(), box});
        }
        if (dynamic_cast<const eng::ClipNode*>(node)) {
            const eng::Rect box = world(node);
            const float x0 = std::max(clip.minX(), box.minX());
            const float y0 = std::max(clip.minY(), box.minY());
            const float x1 = std::min(clip.maxX(), box.maxX());
            const float y1 = std::min(clip.maxY(), box.maxY());
            if (x1 <= x0 || y1 <= y0) return;
            clip = {x0, y0, x1 - x0, y1 - y0};
        }
        for (const auto& child : node->getChildren()) collect(child.get(), clip, out);
    }
};

TEST_P(FocusRingTest, TheRingCrossesNoText) {
    const TourScreen& screen = *std::get<0>(GetParam());
    eng::Node* root = screen.show(*this);
    ASSERT_NE(root, nullptr);
    eng::FocusNavigator& navigator = eng::FocusNavigator::instance();
    press(eng::KeyCode::TAB);
    const std::vector<eng::MenuItem*> items = navigator.focusableItems();
    if (items.empty()) GTEST_SKIP() << "nothing takes the focus here";
    const eng::Stage& stage = eng::Stage::instance();
    const eng::Rect visible(stage.getVisibleOrigin(), stage.getVisibleSize());
    // A dialog darkens what is under it: the texts read are those of what it shows.
    const eng::Node* dialogOrScene =
        dynamic_cast<DialogLayer*>(root) ? root : stage.getRunningScene();
    std::vector<Text> texts;
    collect(dialogOrScene, visible, texts);
    ASSERT_FALSE(texts.empty());
    const float line = eng::FocusNavigator::kRingWidth + 1;
    for (eng::MenuItem* item : items) {
        ASSERT_TRUE(navigator.showFocusOn(item));
        ASSERT_TRUE(navigator.isRingVisible());
        const eng::Rect ring = navigator.getRingBounds();
        const eng::Rect box = navigator.getRingItemRect();
        SCOPED_TRACE("item at " + std::to_string(box.minX()) + " " + std::to_string(box.minY()) +
                     " " + std::to_string(box.size.width) + "x" + std::to_string(box.size.height));
        const eng::Rect drawn = navigator.getRing()->getShapeBounds();
        EXPECT_NEAR(drawn.minX(), ring.minX(), 0.01f);
        EXPECT_NEAR(drawn.minY(), ring.minY(), 0.01f);
        EXPECT_NEAR(drawn.maxX(), ring.maxX(), 0.01f);
        EXPECT_NEAR(drawn.maxY(), ring.maxY(), 0.01f);
        EXPECT_GE(ring.minX(), visible.minX());
        EXPECT_GE(ring.minY(), visible.minY());
        EXPECT_LE(ring.maxX(), visible.maxX());
        EXPECT_LE(ring.maxY(), visible.maxY());
        EXPECT_TRUE(ring.containsPoint({box.midX(), box.midY()}));
        const eng::Rect sides[] = {
            {ring.minX(), ring.minY(), ring.size.width, line},
            {ring.minX(), ring.maxY() - line, ring.size.width, line},
            {ring.minX(), ring.minY(), line, ring.size.height},
            {ring.maxX() - line, ring.minY(), line, ring.size.height},
        };
        for (const Text& text : texts) {
            for (const eng::Rect& side : sides) {
                EXPECT_FALSE(meet(side, text.box))
                    << "the ring crosses \"" << text.text << "\" at " << text.box.minX() << " "
                    << text.box.minY() << " " << text.box.size.width << "x" << text.box.size.height
                    << ", ring " << ring.minX() << " " << ring.minY() << " " << ring.size.width
                    << "x" << ring.size.height;
            }
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<Param>& info) {
    const Screen& screen = std::get<1>(info.param);
    return testName(std::string(std::get<0>(info.param)->name) + "_" +
                    std::to_string(static_cast<int>(screen.size.width)) + "x" +
                    std::to_string(static_cast<int>(screen.size.height)) + "_" +
                    text_size::name(screen.text));
}

// The smallest screen class at every text size, and a large one.
std::vector<Screen> sizes() {
    std::vector<Screen> out;
    for (TextSize text : text_size::kSteps) out.push_back({{320, 480}, text});
    out.push_back({{720, 1280}, TextSize::Normal});
    return out;
}

std::vector<const TourScreen*> screens() {
    std::vector<const TourScreen*> out;
    for (const TourScreen& screen : tourScreens()) out.push_back(&screen);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Tour, FocusRingTest,
                         ::testing::Combine(::testing::ValuesIn(screens()),
                                            ::testing::ValuesIn(sizes())),
                         caseName);

}  // namespace
