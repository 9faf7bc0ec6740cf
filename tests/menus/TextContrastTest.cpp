// Every text the player reads stands out from what is drawn behind it, as the web's
// accessibility guidelines ask (4.5:1, 3:1 for large text): every screen of the tour (menus,
// dialogs, each kind of question before and after it is judged, the results, the table and its
// card, the review) is rendered headless in every colour setting, by touch and, where the
// keyboard brings texts of its own, by keys; each label's colour is compared with the picture
// behind it, read back from the same screen drawn without that label, at 320 x 480.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Contrast.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Label.h"
#include "tests/menus/support/ScreenTour.h"
#include "ui/Palette.h"
#include "ui/Settings.h"

namespace {

// Text at least this many frame pixels high counts as large (18 points at 96 dots an inch).
constexpr float kLargeTextPixels = 24;
// A pixel whose channels change by this much in all when a label is drawn shows a letter.
constexpr int kLetterChange = 96;

struct Seen {
    std::string text;
    double ratio;
    double needed;
};

using Param = std::tuple<TourCase, ColourScheme>;

class TextContrastTest : public ScreenTourStage, public ::testing::WithParamInterface<Param> {
  protected:
    // The smallest screen class: its texts are the fewest pixels high, so most of them need
    // 4.5:1.
    [[nodiscard]] eng::Size frameSize() const override { return {320, 480}; }
    void TearDown() override {
        Settings::settings()->colours = ColourScheme::Normal;
        ScreenTourStage::TearDown();
    }

    static void collect(eng::Node* node, std::vector<eng::Label*>& out) {
        if (!node->isVisible()) return;
        if (auto* label = dynamic_cast<eng::Label*>(node)) {
            if (!label->getString().empty() && label->getDisplayedOpacity() > 200) {
                out.push_back(label);
            }
        }
        for (const auto& child : node->getChildren()) collect(child.get(), out);
    }

    // The frame drawn again as it is now: no time passes, nothing moves between two pictures.
    static eng::Image picture() {
        eng::Stage::instance().tick(0);
        return eng::Stage::instance().getRenderDevice()->readPixels();
    }

    // What is behind `label` where its letters show: the median luminance of the screen drawn
    // without it, over the pixels the label changes when drawn in a colour far from that
    // picture (so a part covered by something drawn over it, such as the race's flying
    // penalty, does not count, whatever the label's own colour). -1 when no letter shows (off
    // the screen, or covered whole).
    static double backgroundLuminance(eng::Label* label, eng::Rect& pixels) {
        const eng::Rect world =
            label->getParent()->getNodeToWorldTransform().applyToRect(label->getBoundingBox());
        const eng::AffineTransform toFrame = eng::Stage::instance().getDesignToFrameTransform();
        pixels = toFrame.applyToRect(world);
        label->setVisible(false);
        const eng::Image behind = picture();
        label->setVisible(true);
        const int x0 = std::max(0, static_cast<int>(pixels.minX()));
        const int y0 = std::max(0, static_cast<int>(pixels.minY()));
        const int x1 = std::min(behind.width, static_cast<int>(pixels.maxX()));
        const int y1 = std::min(behind.height, static_cast<int>(pixels.maxY()));
        if (x0 >= x1 || y0 >= y1) return -1;
        std::vector<double> under;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = behind.pixel(x, y);
                under.push_back(eng::contrast::luminance({p[0], p[1], p[2]}));
            }
        }
        std::vector<double> sorted = under;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const bool light = sorted[sorted.size() / 2] > 0.18;
        const eng::Color4B own = label->getTextColor();
        const std::uint8_t probe = light ? 0 : 255;
        label->setTextColor({probe, probe, probe, own.a});
        const eng::Image shown = picture();
        label->setTextColor(own);
        std::vector<double> values;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* a = behind.pixel(x, y);
                const std::uint8_t* b = shown.pixel(x, y);
                const int change =
                    std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                if (change > kLetterChange)
                    values.push_back(
                        under[static_cast<std::size_t>((y - y0) * (x1 - x0) + (x - x0))]);
            }
        }
        if (values.empty()) return -1;
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    }

    // Every label under `root` whose colour does not stand out enough from what is behind it.
    static std::vector<Seen> unreadable(eng::Node* root) {
        std::vector<eng::Label*> labels;
        collect(root, labels);
        EXPECT_FALSE(labels.empty());
        std::vector<Seen> found;
        int read = 0;
        for (eng::Label* label : labels) {
            eng::Rect pixels;
            const double behind = backgroundLuminance(label, pixels);
            if (behind < 0) continue;  // not seen
            ++read;
            const eng::Color4B& own = label->getTextColor();
            const eng::Color3B& tint = label->getDisplayedColor();
            const eng::Color3B colour{static_cast<std::uint8_t>(own.r * tint.r / 255),
                                      static_cast<std::uint8_t>(own.g * tint.g / 255),
                                      static_cast<std::uint8_t>(own.b * tint.b / 255)};
            const double text = eng::contrast::luminance(colour);
            const double ratio = (std::max(text, behind) + 0.05) / (std::min(text, behind) + 0.05);
            const double needed = pixels.size.height >= kLargeTextPixels ? eng::contrast::kLargeText
                                                                         : eng::contrast::kText;
            if (ratio < needed) found.push_back({label->getString(), ratio, needed});
        }
        EXPECT_GT(read, 0) << "no text seen";
        return found;
    }

    static std::string describe(const std::vector<Seen>& seen) {
        std::string out;
        for (const Seen& s : seen) {
            out += "\"" + s.text + "\" " + std::to_string(s.ratio) + " < " +
                   std::to_string(s.needed) + "\n";
        }
        return out;
    }
};

TEST_P(TextContrastTest, EveryTextReads) {
    const auto& [tour, scheme] = GetParam();
    Settings::settings()->colours = scheme;
    eng::Node* root = showTourCase(*this, tour);
    ASSERT_NE(root, nullptr);
    const std::vector<Seen> seen = unreadable(root);
    EXPECT_TRUE(seen.empty()) << describe(seen);
}

std::string caseName(const ::testing::TestParamInfo<Param>& info) {
    const TourCase& tour = std::get<0>(info.param);
    return testName(std::string(tour.screen->name) + (tour.keyboard ? "_keys_" : "_") +
                    palette::textKey(std::get<1>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(Tour, TextContrastTest,
                         ::testing::Combine(::testing::ValuesIn(tourCases()),
                                            ::testing::ValuesIn(palette::kSchemes)),
                         caseName);

}  // namespace
