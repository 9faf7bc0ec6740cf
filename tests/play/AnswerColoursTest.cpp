#include <gtest/gtest.h>

#include "engine/core/Contrast.h"
#include "engine/render/RenderDevice.h"
#include "tests/play/support/QuizScreenStage.h"
#include "tests/support/ColourVision.h"
#include "ui/Palette.h"
#include "ui/Settings.h"

namespace {

using colour_vision::Vision;

// The colour difference a player must see between a right and a wrong answer, under each kind
// of colour blindness in the colour-blind-safe and high-contrast settings.
constexpr double kDistinct = 40;
// The text contrast of the high-contrast setting.
constexpr double kHighContrastText = 7;

// The colour-vision arithmetic against published figures: Sharma, Wu and Dalal's CIEDE2000 test
// pairs, and a grey that looks the same to every eye.
TEST(ColourVisionTest, MatchesTheReferenceFigures) {
    struct Pair {
        colour_vision::Lab first, second;
        double expected;
    };
    const Pair pairs[] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                          {{50, 0, 0}, {50, -1, 2}, 2.3669},
                          {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                          {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0},
                          {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                          {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082}};
    for (const Pair& p : pairs) {
        EXPECT_NEAR(colour_vision::deltaE2000(p.first, p.second), p.expected, 1e-4);
        EXPECT_NEAR(colour_vision::deltaE2000(p.second, p.first), p.expected, 1e-4);
    }
    for (Vision vision : colour_vision::kVisions) {
        SCOPED_TRACE(colour_vision::name(vision));
        EXPECT_LT(colour_vision::difference({128, 128, 128}, {128, 128, 128}, vision), 1e-9);
        const colour_vision::Linear grey = colour_vision::simulate({128, 128, 128}, vision);
        EXPECT_NEAR(grey.r, colour_vision::toLinear(128), 2e-3);
        EXPECT_NEAR(grey.g, colour_vision::toLinear(128), 2e-3);
        EXPECT_NEAR(grey.b, colour_vision::toLinear(128), 2e-3);
    }
    // Green and red, which a deuteranope tells apart by lightness alone.
    EXPECT_LT(colour_vision::difference({0, 200, 0}, {200, 0, 0}, Vision::Deuteranopia), 25);
    EXPECT_GT(colour_vision::difference({0, 200, 0}, {200, 0, 0}, Vision::Typical), 70);
}

// Every text on an answer button reads on its colour in every setting: the normal contrast
// everywhere, 7:1 in high contrast.
TEST(AnswerPaletteTest, TextOnEveryAnswerColourReads) {
    for (ColourScheme scheme : palette::kSchemes) {
        SCOPED_TRACE(palette::textKey(scheme));
        const AnswerPalette& colours = palette::forScheme(scheme);
        const double needed =
            scheme == ColourScheme::HighContrast ? kHighContrastText : eng::contrast::kText;
        for (const eng::Color3B& background : {colours.right, colours.wrong, colours.idle}) {
            const eng::Color3B text = eng::contrast::readableOn(background);
            EXPECT_GE(eng::contrast::ratio(text, background), needed);
        }
    }
}

TEST(AnswerPaletteTest, StoredValuesAndTheOrderOfTheSettingsButton) {
    for (ColourScheme scheme : palette::kSchemes) {
        EXPECT_EQ(palette::fromStored(static_cast<int>(scheme)), scheme);
    }
    // A value from an edited or newer file falls back to the normal colours.
    for (int odd : {-1, static_cast<int>(palette::kSchemes.size()), 1000}) {
        EXPECT_EQ(palette::fromStored(odd), ColourScheme::Normal) << odd;
    }
    ColourScheme scheme = palette::kSchemes.front();
    for (std::size_t i = 1; i <= palette::kSchemes.size(); ++i) {
        scheme = palette::next(scheme);
        EXPECT_EQ(scheme, palette::kSchemes[i % palette::kSchemes.size()]);
    }
}

// A multiple-choice question of the real game judged wrong and then right in each colour
// setting: the frames of the two buttons are read back from the rendered picture and compared
// as each kind of colour vision sees them.
class AnswerColoursTest : public QuizScreenStage, public testing::WithParamInterface<ColourScheme> {
  protected:
    void SetUp() override {
        QuizScreenStage::SetUp();
        Settings::settings()->colours = GetParam();
    }
    void TearDown() override {
        Settings::settings()->colours = ColourScheme::Normal;
        QuizScreenStage::TearDown();
    }

    // The colour drawn on the button's frame, left of its picture, halfway up.
    static eng::Color3B frameColour(const eng::Image& picture, const eng::Node* button) {
        const eng::Rect box = screenRect(button);
        const eng::AffineTransform toFrame = eng::Stage::instance().getDesignToFrameTransform();
        const eng::Vec2 pixel = toFrame.apply({box.minX() + 2, box.midY()});
        const std::uint8_t* p = picture.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        return {p[0], p[1], p[2]};
    }
};

TEST_P(AnswerColoursTest, RightAndWrongAnswersLookApart) {
    const AnswerPalette& colours = palette::forScheme(GetParam());
    open("EuropeMultiple");
    advance(1.0f);
    AnswerButton* wrong = wrongButton(0);
    AnswerButton* right = rightButton();
    ASSERT_NE(wrong, nullptr);
    ASSERT_NE(right, nullptr);
    const eng::Image idle = eng::Stage::instance().getRenderDevice()->readPixels();
    const eng::Color3B idleColour = frameColour(idle, wrong);
    tap(wrong);
    tap(right);
    advance(kStep);
    const eng::Image judged = eng::Stage::instance().getRenderDevice()->readPixels();
    const eng::Color3B wrongColour = frameColour(judged, wrong);
    const eng::Color3B rightColour = frameColour(judged, right);
    // The picture shows the setting's colours (the button's picture shades them a little).
    auto near = [](const eng::Color3B& seen, const eng::Color3B& meant) {
        return colour_vision::difference(seen, meant, Vision::Typical) < 10;
    };
    EXPECT_TRUE(near(rightColour, colours.right));
    EXPECT_TRUE(near(wrongColour, colours.wrong));
    EXPECT_TRUE(near(idleColour, colours.idle));
    for (Vision vision : colour_vision::kVisions) {
        SCOPED_TRACE(colour_vision::name(vision));
        const double apart = colour_vision::difference(rightColour, wrongColour, vision);
        if (GetParam() != ColourScheme::Normal || vision == Vision::Typical) {
            EXPECT_GE(apart, kDistinct);
        }
        // A judged answer never looks like one not judged yet.
        EXPECT_GE(colour_vision::difference(rightColour, idleColour, vision), 10);
        EXPECT_GE(colour_vision::difference(wrongColour, idleColour, vision), 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, AnswerColoursTest, testing::ValuesIn(palette::kSchemes),
                         [](const testing::TestParamInfo<ColourScheme>& scheme) {
                             switch (scheme.param) {
                                 case ColourScheme::ColourBlindSafe:
                                     return "ColourBlindSafe";
                                 case ColourScheme::HighContrast:
                                     return "HighContrast";
                                 case ColourScheme::Normal:
                                     break;
                             }
                             return "Normal";
                         });

}  // namespace
