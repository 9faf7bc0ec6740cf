#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "ui/Settings.h"

namespace {

struct LabelSizeCase {
    float labelScale;
    float sizes[6];  // configurations 1 to 5, then the default
};

const LabelSizeCase kLabelSizeCases[] = {
    {1.0f, {10, 12, 20, 23, 64, 16}},        {1.6666666f, {16, 20, 33, 38, 106, 26}},
    {1.7791667f, {17, 21, 35, 40, 113, 28}}, {1.8f, {18, 21, 36, 41, 115, 28}},
    {2.0f, {20, 24, 40, 46, 128, 32}},       {3.5f, {35, 42, 70, 80, 224, 56}},
    {3.8f, {38, 45, 76, 87, 243, 60}},       {4.0f, {40, 48, 80, 92, 256, 64}},
};

void PrintTo(const LabelSizeCase& c, std::ostream* out) { *out << "scale " << c.labelScale; }

class LabelSizesTest : public testing::TestWithParam<LabelSizeCase> {};

TEST_P(LabelSizesTest, ScalesTheBaseSizesDown) {
    const LabelSizeCase& c = GetParam();
    Settings settings;
    settings.setupLabelCfgs(c.labelScale);
    ASSERT_EQ(settings.labelConfigs.size(), 5u);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(settings.getLabelCfg(n).fontSize, c.sizes[n - 1]) << "configuration " << n;
        EXPECT_EQ(&settings.getLabelCfg(n), &settings.labelConfigs[n - 1]);
    }
    EXPECT_EQ(settings.defaultLabelConfig.fontSize, c.sizes[5]);
}

INSTANTIATE_TEST_SUITE_P(Scales, LabelSizesTest, testing::ValuesIn(kLabelSizeCases));

// Each text size over the screen's sizes, rounded down as those are: 20 points × 1.3 is 26,
// not the 25 a float product rounded down would give.
struct TextSizeCase {
    float labelScale;
    TextSize size;
    float sizes[6];
};

const TextSizeCase kTextSizeCases[] = {
    {1.0f, TextSize::Normal, {10, 12, 20, 23, 64, 16}},
    {1.0f, TextSize::Large, {11, 13, 23, 26, 73, 18}},
    {1.0f, TextSize::Largest, {13, 15, 26, 29, 83, 20}},
    {2.0f, TextSize::Large, {23, 27, 46, 52, 147, 36}},
    {2.0f, TextSize::Largest, {26, 31, 52, 59, 166, 41}},
};

TEST(SettingsTest, TheTextSizeBuildsTheConfigurationsAgainInPlace) {
    for (const TextSizeCase& c : kTextSizeCases) {
        SCOPED_TRACE(std::to_string(c.labelScale) + " " + text_size::name(c.size));
        Settings settings;
        settings.setupLabelCfgs(c.labelScale);
        const LabelConfig* first = &settings.getLabelCfg(1);
        settings.setTextSize(c.size);
        EXPECT_EQ(settings.textSize, c.size);
        EXPECT_EQ(&settings.getLabelCfg(1), first);  // references stay valid
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(settings.getLabelCfg(n).fontSize, c.sizes[n - 1]) << "configuration " << n;
        EXPECT_EQ(settings.defaultLabelConfig.fontSize, c.sizes[5]);
        EXPECT_EQ(settings.getLabelCfg(3).fontName, settings.fontName);
        // Back to normal gives the screen's sizes again, not a rounding of a rounding.
        settings.setTextSize(TextSize::Normal);
        EXPECT_EQ(settings.getLabelCfg(4).fontSize, std::floor(23 * c.labelScale));
    }
}

// A size chosen before the configurations are built (the stored one, read at launch) is taken
// when they are.
TEST(SettingsTest, ATextSizeChosenBeforeLaunchIsTakenByTheConfigurations) {
    Settings settings;
    settings.setTextSize(TextSize::Largest);
    EXPECT_TRUE(settings.labelConfigs.empty());
    settings.setupLabelCfgs(1.0f);
    EXPECT_EQ(settings.getLabelCfg(2).fontSize, 15);
}

TEST(TextSizeTest, StepsRoundAndUnknownValuesAreNormal) {
    EXPECT_EQ(text_size::next(TextSize::Normal), TextSize::Large);
    EXPECT_EQ(text_size::next(TextSize::Large), TextSize::Largest);
    EXPECT_EQ(text_size::next(TextSize::Largest), TextSize::Normal);
    for (TextSize size : text_size::kSteps)
        EXPECT_EQ(text_size::fromStored(static_cast<int>(size)), size);
    for (int unknown : {-1, 3, 7, 1000})
        EXPECT_EQ(text_size::fromStored(unknown), TextSize::Normal);
    float previous = 0;
    for (TextSize size : text_size::kSteps) {
        EXPECT_GT(text_size::factor(size), previous);
        previous = text_size::factor(size);
    }
    EXPECT_EQ(text_size::factor(TextSize::Normal), 1.0f);
}

TEST(SettingsTest, StartsWithTheInitialLook) {
    Settings settings;
    EXPECT_EQ(settings.fontName, "Futura");
    EXPECT_EQ(settings.textColor, (eng::Color3B{0, 0, 0}));
    EXPECT_EQ(settings.accentColor, (eng::Color3B{0, 0, 255}));
    EXPECT_EQ(settings.backgroundColor, (eng::Color4B{250, 250, 250, 255}));
    EXPECT_EQ(settings.backgroundImage, "background.jpg");
    EXPECT_EQ(settings.buttonColor, (eng::Color3B{150, 150, 150}));
    EXPECT_TRUE(settings.labelConfigs.empty());
    EXPECT_EQ(settings.defaultLabelConfig, LabelConfig());
    EXPECT_EQ(settings.language, "");
    EXPECT_FALSE(settings.languageChanged);
    EXPECT_EQ(settings.bannerTop, 0);
    EXPECT_EQ(settings.statusBarBottom, 0);
}

TEST(SettingsTest, LabelConfigurationsUseTheFontAndTextColourCentred) {
    Settings settings;
    settings.fontName = "Some Font";
    settings.textColor = {1, 2, 3};
    settings.setupLabelCfgs(2.0f);
    const Settings& built = settings;
    for (const LabelConfig* config :
         {&built.getLabelCfg(1), &built.getLabelCfg(5), &built.defaultLabelConfig}) {
        EXPECT_EQ(config->type, LabelConfig::SystemFont);
        EXPECT_EQ(config->fontName, "Some Font");
        EXPECT_EQ(config->alignment, LabelConfig::AlignCenter);
        EXPECT_EQ(config->color, (eng::Color3B{1, 2, 3}));
    }
}

TEST(SettingsTest, NumbersOutsideOneToFiveGiveTheDefault) {
    Settings settings;
    EXPECT_EQ(&settings.getLabelCfg(1), &settings.defaultLabelConfig);  // none built yet
    settings.setupLabelCfgs(1.0f);
    for (int n : {0, 6, -1, 1000})
        EXPECT_EQ(&settings.getLabelCfg(n), &settings.defaultLabelConfig);
}

TEST(SettingsTest, LabelConfigurationsAreBuiltOnce) {
    Settings settings;
    settings.setupLabelCfgs(2.0f);
    settings.setupLabelCfgs(2.0f);
    EXPECT_EQ(settings.labelConfigs.size(), 5u);
    EXPECT_EQ(settings.getLabelCfg(5).fontSize, 128);
}

TEST(SettingsTest, SingletonIsCreatedOnceWithTheInitialValues) {
    Settings* settings = Settings::settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings, Settings::settings());
    EXPECT_EQ(settings->fontName, "Futura");
}

TEST(SettingsTest, LanguagesAreDistinctCodesWithEnglishFirst) {
    const auto& codes = Settings::languageCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), "en");
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        EXPECT_GE(code.size(), 2u);
        EXPECT_EQ(code.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos);
    }
    // Norwegian is the written standard, not the macrolanguage.
    EXPECT_NE(std::find(codes.begin(), codes.end(), "nb"), codes.end());
    EXPECT_EQ(std::find(codes.begin(), codes.end(), "no"), codes.end());
}

TEST(LabelConfigTest, DefaultsAndFontSizeColourConstructor) {
    LabelConfig config;
    EXPECT_EQ(config.type, 0);
    EXPECT_EQ(config.fontName, "");
    EXPECT_EQ(config.fontSize, 20);
    EXPECT_EQ(config.alignment, 1);
    EXPECT_EQ(config.color, (eng::Color3B{255, 0, 0}));

    LabelConfig made("Futura", 33, {9, 8, 7});
    EXPECT_EQ(made.type, 0);
    EXPECT_EQ(made.alignment, 1);
    EXPECT_EQ(made.fontName, "Futura");
    EXPECT_EQ(made.fontSize, 33);
    EXPECT_EQ(made.color, (eng::Color3B{9, 8, 7}));
}

struct SafeAreaCase {
    const char* name;
    float frameHeight, designHeight, scale, statusBarPixels, bannerPixels;
    float statusBarBottom, bannerTop;
};

// A 720 x 1280 design area; visible height 1280 points in every case.
const SafeAreaCase kSafeAreaCases[] = {
    // No status bar, no banner (the desktop): the whole height, and a foot of 2 % where a
    // banner would take at least 10 %.
    {"no bars", 1280, 1280, 1, 0, 0, 1280, 25.6f},
    // The smallest banner still keeps 10 %.
    {"one-pixel banner", 1280, 1280, 1, 0, 1, 1280, 128},
    // A 48 px status bar fits above 90 %; a 150 px banner lies between 10 % and 13 %.
    {"bars in range", 1280, 1280, 1, 48, 150, 1232, 150},
    // A status bar lower than 90 % of the screen is clamped; so is a tall banner.
    {"tall bars", 1280, 1280, 1, 400, 400, 1152, 166.4f},
    // Letterboxed at scale 0.5 with 40 px bars: the status bar sits in the top bar and the
    // banner's pixels are taken from the bar below first.
    {"letterboxed", 720, 1280, 0.5f, 20, 120, 1280, 160},
    {"letterboxed tall status bar", 720, 1280, 0.5f, 100, 0, 1160, 25.6f},
};

void PrintTo(const SafeAreaCase& c, std::ostream* out) { *out << c.name; }

class SafeAreaTest : public testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaTest, ClampsTheHeights) {
    const SafeAreaCase& c = GetParam();
    const auto area = Settings::computeSafeArea(c.frameHeight, c.designHeight, c.scale, 1280,
                                                c.statusBarPixels, c.bannerPixels);
    EXPECT_FLOAT_EQ(area.statusBarBottom, c.statusBarBottom) << c.name;
    EXPECT_FLOAT_EQ(area.bannerTop, c.bannerTop) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, SafeAreaTest, testing::ValuesIn(kSafeAreaCases));

}  // namespace
