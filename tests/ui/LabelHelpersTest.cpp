/*
 * Checks how createLabel turns a LabelConfig, or the number of one kept in the settings, into an
 * engine label. The first two tests pass a configuration directly and read the label back,
 * including the null result for configurations that cannot be built. The last one overwrites the
 * configurations in the shared Settings object and puts them back at its end.
 */
#include <gtest/gtest.h>

#include "support/UiStage.h"
#include "ui/LabelHelpers.h"
#include "ui/Settings.h"

namespace {

using LabelHelpersTest = UiStage;

TEST_F(LabelHelpersTest, ConfigurationDecidesFontSizeAlignmentAndColour) {
    LabelConfig config("DejaVu Sans", 20, eng::Color3B::BLUE);
    config.alignment = LabelConfig::AlignRight;
    eng::Ptr<eng::Label> label = createLabel("Hello", config, 1.5f);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontKind(), eng::Label::FontKind::System);
    EXPECT_EQ(label->getSystemFontName(), "DejaVu Sans");
    // The system font size is the configured size times the scale argument: 20 * 1.5 = 30.
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 30);
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Right);
    EXPECT_EQ(label->getVerticalAlignment(), eng::TextVAlignment::Top);
    EXPECT_EQ(label->getDimensions(), eng::Size());
    EXPECT_EQ(label->getColor(), eng::Color3B::BLUE);

    config.type = LabelConfig::TrueTypeFont;
    config.alignment = LabelConfig::AlignLeft;
    label = createLabel("Hello", config, 1);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFontKind(), eng::Label::FontKind::TrueType);
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Left);
}

TEST_F(LabelHelpersTest, UnknownKindOrMissingBitmapFontGivesNull) {
    LabelConfig config;
    config.type = 3;
    EXPECT_EQ(createLabel("x", config, 1), nullptr);
    config.type = LabelConfig::BitmapFont;
    config.fontName = "no-such-font.fnt";
    EXPECT_EQ(createLabel("x", config, 1), nullptr);
}

TEST_F(LabelHelpersTest, NumberedConfigurationsComeFromTheSettings) {
    Settings* settings = Settings::settings();
    // Taken by value, because a reference would follow the assignments below and the restore at
    // the end would then write the test values back.
    const std::vector<LabelConfig> saved = settings->labelConfigs;
    const LabelConfig savedDefault = settings->defaultLabelConfig;
    settings->labelConfigs = {LabelConfig("DejaVu Sans", 10, eng::Color3B::RED),
                              LabelConfig("DejaVu Sans", 12, eng::Color3B::GREEN)};
    settings->defaultLabelConfig = LabelConfig("DejaVu Sans", 16, eng::Color3B::BLACK);

    struct Case {
        int labelClass;
        float size;
    };
    // Numbers count from 1: 1 picks the first entry and 2 the second. Zero, negative numbers and
    // numbers past the last entry fall back to the default of size 16. The scale of 2 applies to
    // both routes, so 99 gives 32.
    for (const Case& c :
         {Case{1, 10}, Case{2, 12}, Case{0, 16}, Case{3, 16}, Case{99, 16}, Case{-1, 16}}) {
        eng::Ptr<eng::Label> label = createLabel("x", c.labelClass, 2);
        ASSERT_TRUE(label) << c.labelClass;
        EXPECT_FLOAT_EQ(label->getSystemFontSize(), c.size * 2) << c.labelClass;
    }
    settings->labelConfigs = saved;
    settings->defaultLabelConfig = savedDefault;
}

}  // namespace
