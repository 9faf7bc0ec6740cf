/*
 * Checks text measuring and drawing against real fonts, mostly by relations between results rather
 * than fixed pixel values: equal line boxes, doubled widths, identical or different images. The
 * usual path is a FontSpec plus a string through measure for the metrics and render for an Image,
 * whose inked pixels are then counted or whose bytes are compared. Some tests also ask a
 * FontResolver which face serves a character, to explain a choice the rasterizer must make. Where
 * a test adds application fonts, the order matters, because the same font name gives other results
 * before and after.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/FontResolver.h"
#include "engine/backend/SdlTextRasterizer.h"

namespace eng {
namespace {

// The common starting point: tests that vary one property copy it and change only that field, so a
// difference in the result can come from nothing else.
const FontSpec kSans{"DejaVu Sans", 32, false};

// Pixels with any ink.
int coverage(const Image& image) {
    // Pixels are four bytes with alpha last, so the loop starts at index 3 and steps by 4. Alpha
    // up to 64 is not counted, which leaves out the faintest edges of antialiased glyphs.
    int inked = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] > 64) ++inked;
    return inked;
}

class SdlTextRasterizerTest : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so every test begins with its own rasterizer and
    // its own count of shaped lines.
    SdlTextRasterizer rasterizer;
};

// The script name only labels failures through SCOPED_TRACE; the text is what gets measured and
// drawn.
struct ScriptSample {
    const char* script;
    const char* text;
};

TEST_F(SdlTextRasterizerTest, MeasuresEveryScriptWithTheSameLineBox) {
    const ScriptSample samples[] = {
        {"latin", "Flags of the world"},
        {"greek", "Σημαίες του κόσμου"},
        {"cyrillic", "Флаги мира"},
        {"japanese", "世界の国旗"},
        {"chinese", "世界国旗"},
        {"korean", "세계의 국기"},
        {"mixed", "Flag Σημαία Флаг 旗 국기"},
    };
    // The Latin line is the reference for the loop below. It must be positive first, or the
    // equalities could hold between zeros.
    TextMetrics latin = rasterizer.measure(kSans, "Flags");
    ASSERT_GT(latin.lineHeight, 0);
    ASSERT_GT(latin.ascent, 0);
    for (const ScriptSample& sample : samples) {
        SCOPED_TRACE(sample.script);
        TextMetrics metrics = rasterizer.measure(kSans, sample.text);
        EXPECT_GT(metrics.width, 0);
        // Exact equality, even where the glyphs come from a fallback font with other metrics: the
        // line box belongs to the requested font, so a line does not change height or baseline
        // with its script.
        EXPECT_EQ(metrics.lineHeight, latin.lineHeight);
        EXPECT_EQ(metrics.ascent, latin.ascent);
        EXPECT_EQ(metrics.descent, latin.descent);
        Image image = rasterizer.render(kSans, sample.text);
        // The metrics are floats and the image has whole pixels, so the comparison drops any
        // fraction.
        EXPECT_EQ(image.height, static_cast<int>(latin.lineHeight));
        EXPECT_EQ(image.width, static_cast<int>(metrics.width));
        EXPECT_GT(coverage(image), 100);
    }
}

TEST_F(SdlTextRasterizerTest, ALineMeasuredThenRenderedIsLaidOutOnce) {
    const std::string text = "Flags 世界の国旗 12";
    (void)rasterizer.measure(kSans, "");  // the line box, as a label asks for it first
    // Read after the empty measure, so that obtaining the line box cannot be counted as part of
    // the text's own layout.
    unsigned before = rasterizer.linesShaped();
    TextMetrics metrics = rasterizer.measure(kSans, text);
    Image image = rasterizer.render(kSans, text);
    // measure shapes the line and render must reuse that layout: a count of before + 2 would mean
    // the same text was laid out twice.
    EXPECT_EQ(rasterizer.linesShaped(), before + 1);
    EXPECT_EQ(image.width, static_cast<int>(metrics.width));
    // Another size, style or language is another layout.
    (void)rasterizer.measure(FontSpec{"DejaVu Sans", 20, false}, text);
    (void)rasterizer.measure(FontSpec{"DejaVu Sans", 32, true}, text);
    (void)rasterizer.measure(FontSpec{"DejaVu Sans", 32, false, "zh"}, text);
    // One layout from the measure and render pair, plus one for each of the three changed specs: 1
    // + 3 = 4. A cache key without the size, style or language would give a lower count.
    EXPECT_EQ(rasterizer.linesShaped(), before + 4);
}

TEST_F(SdlTextRasterizerTest, SeveralLinesAreDrawnCentredInTheirBandsAsEachAlone) {
    // Empty text has no width but still reports the full line height, so it can be used to size
    // the bands.
    const int lineHeight = static_cast<int>(rasterizer.measure(kSans, "").lineHeight);
    Image first = rasterizer.render(kSans, "Flags");
    Image second = rasterizer.render(kSans, "世界 Σ");
    // Bands taller than the line by 10 pixels, the second one 30 pixels to the right.
    const float band = static_cast<float>(lineHeight + 10);
    // The bands start at 0, band and 2 * band. Each is 10 pixels taller than the line, so centring
    // leaves 5 above it: the first line's top is at 5 and the last one's at 2 * band + 5.
    Image both = rasterizer.renderLines(
        kSans, {{"Flags", 0, 0, band}, {"", 0, band, band}, {"世界 Σ", 30, 2 * band, band}}, 200,
        static_cast<int>(3 * band), Color3B::WHITE);
    ASSERT_EQ(both.width, 200);
    ASSERT_EQ(both.height, static_cast<int>(3 * band));
    // Compares only the rectangle that the single line covers; pixels outside it are skipped here
    // and are accounted for by the coverage sum further down.
    auto sameAt = [&](const Image& line, int left, int top) {
        for (int y = 0; y < both.height; ++y)
            for (int x = 0; x < both.width; ++x) {
                bool inside =
                    x >= left && x < left + line.width && y >= top && y < top + line.height;
                const std::uint8_t* p = both.pixel(x, y);
                if (!inside) continue;
                const std::uint8_t* q = line.pixel(x - left, y - top);
                // Alpha must match exactly. The red byte is checked only where there is ink, and
                // must be 255 because the lines are drawn in white.
                if (p[3] != q[3] || (q[3] > 0 && p[0] != 255)) return false;
            }
        return true;
    };
    EXPECT_TRUE(sameAt(first, 0, 5));
    EXPECT_TRUE(sameAt(second, 30, static_cast<int>(2 * band) + 5));
    // Completes sameAt: if both rectangles match and the total ink is just their sum, no stray ink
    // lies elsewhere.
    EXPECT_EQ(coverage(both), coverage(first) + coverage(second))
        << "nothing in the empty band, nothing else";
    // Bands closer than a line overlap: the stronger coverage shows, as the general way does it.
    const float tight = static_cast<float>(lineHeight) / 2;
    std::vector<PlacedLine> overlapping{{"Flags", 0, 0, tight}, {"gypsy", 0, tight, tight}};
    Image close = rasterizer.renderLines(kSans, overlapping, 120, lineHeight, Color3B::WHITE);
    // The qualified name bypasses virtual dispatch and runs the base class's renderLines, so the
    // specialised version is held to the same bytes as the general one.
    EXPECT_EQ(
        close.pixels,
        rasterizer.TextRasterizer::renderLines(kSans, overlapping, 120, lineHeight, Color3B::WHITE)
            .pixels);
    // More ink than the second line has alone, so drawing it did not wipe out the first.
    EXPECT_GT(coverage(close), coverage(rasterizer.render(kSans, "gypsy")));
    // In a colour: the same coverage, every pixel in that colour (white tinted by it).
    const Color3B colour{200, 30, 10};
    Image coloured =
        rasterizer.renderLines(kSans, {{"Flags", 0, 0, band}}, 200, lineHeight + 10, colour);
    Image white = rasterizer.renderLines(kSans, {{"Flags", 0, 0, band}}, 200, lineHeight + 10,
                                         Color3B::WHITE);
    for (std::size_t i = 0; i < white.pixels.size(); i += 4) {
        ASSERT_EQ(coloured.pixels[i + 3], white.pixels[i + 3]);
        // This holds for fully transparent pixels too: the colour is stored unscaled by alpha, and
        // only the alpha byte carries the glyph shape.
        ASSERT_EQ((Color3B{coloured.pixels[i], coloured.pixels[i + 1], coloured.pixels[i + 2]}),
                  colour);
    }
}

TEST_F(SdlTextRasterizerTest, CjkCharactersAreWiderThanASpaceAndScaleWithTheSize) {
    float space = rasterizer.measure(kSans, " ").width;
    EXPECT_GT(space, 0);
    for (const char* character : {"国", "日", "한"}) {
        SCOPED_TRACE(character);
        float wide = rasterizer.measure(kSans, character).width;
        EXPECT_GT(wide, space * 1.5f);
        FontSpec larger = kSans;
        larger.size = 64;
        // Going from size 32 to 64 doubles the width, with 3 pixels allowed for rounding: a
        // character 32 wide must come out between 61 and 67.
        EXPECT_NEAR(rasterizer.measure(larger, character).width, wide * 2, 3);
    }
    FontSpec larger = kSans;
    larger.size = 64;
    EXPECT_GT(rasterizer.measure(larger, "A").lineHeight,
              rasterizer.measure(kSans, "A").lineHeight);
}

// Every CJK character must come out as its own glyph, not as the empty box a font draws for a
// character it lacks.
TEST_F(SdlTextRasterizerTest, RendersCjkGlyphsInsteadOfMissingGlyphBoxes) {
    // A private-use character that no font has: the primary font's missing-glyph box.
    Image missing = rasterizer.render(kSans, "\xF4\x8F\xBF\xBD");
    const std::vector<std::string> characters = {"日", "本", "国", "旗", "한", "국", "の", "ア"};
    std::vector<Image> images;
    for (const std::string& character : characters) {
        SCOPED_TRACE(character);
        Image image = rasterizer.render(kSans, character);
        EXPECT_GT(coverage(image), 40);
        EXPECT_NE(image.pixels, missing.pixels);
        // Each image is compared with all earlier ones, so the eight characters are checked in
        // every pairing, 28 in all. A box shared by two characters fails here even if it differs
        // from the primary font's box.
        for (const Image& other : images) EXPECT_NE(image.pixels, other.pixels);
        // The image is moved away, so this has to stay after the last comparison that uses it.
        images.push_back(std::move(image));
    }
}

TEST(FontResolverTest, LanguageCodesBecomeFontconfigTags) {
    // Plain Chinese and the Hans script map to zh-cn, Hant to zh-tw, and a region such as HK is
    // kept. Underscores become hyphens and capitals become lower case, as pt_BR to pt-br shows; an
    // empty code stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"zh", "zh-cn"},
        {"zh-Hans", "zh-cn"},
        {"zh_Hans_CN", "zh-cn"},
        {"zh-Hant", "zh-tw"},
        {"zh-TW", "zh-tw"},
        {"zh_HK", "zh-hk"},
        {"ja", "ja"},
        {"ko", "ko"},
        {"pt_BR", "pt-br"},
    };
    for (const auto& [code, tag] : cases)
        EXPECT_EQ(FontResolver::fontconfigLanguage(code), tag) << code;
}

TEST_F(SdlTextRasterizerTest, ChineseTextInAChineseLanguageTakesTheChineseFormsOfTheFallback) {
    // These characters are drawn differently in Chinese and Japanese type.
    const std::string text = "骨直角";
    auto in = [&](const char* language) {
        FontSpec fontSpec = kSans;
        fontSpec.language = language;
        return rasterizer.render(fontSpec, text);
    };
    // The order is deliberate: Japanese is drawn between the two Chinese renderings, so the last
    // one also shows that its fallback was not replaced by the Japanese one.
    Image chinese = in("zh"), japanese = in("ja"), simplified = in("zh-Hans");
    EXPECT_GT(coverage(chinese), 200);
    EXPECT_NE(chinese.pixels, japanese.pixels);
    EXPECT_EQ(chinese.pixels, simplified.pixels);
    // Every language keeps its own fallback: asking for Japanese again gives the Japanese forms.
    EXPECT_EQ(in("ja").pixels, japanese.pixels);
    // The same choice one level below the drawing: for one character the two languages must lead
    // to different faces.
    FontResolver resolver;
    EXPECT_NE(resolver.faceWithCharacter(U'骨', false, "zh"),
              resolver.faceWithCharacter(U'骨', false, "ja"));
}

TEST_F(SdlTextRasterizerTest, UnknownFontNamesAndMissingFilesFallBackToTheDefaultFont) {
    TextMetrics known = rasterizer.measure(kSans, "Vexilla");
    // An unknown family, a name that only the game's font configuration maps, an empty name and a
    // path to no file. Each must still give visible text, whichever font stands in.
    for (const char* name : {"No Such Font Family 42", "Futura", "", "/nowhere/missing.ttf"}) {
        SCOPED_TRACE(name);
        FontSpec fontSpec{name, 32, false};
        TextMetrics metrics = rasterizer.measure(fontSpec, "Vexilla");
        EXPECT_GT(metrics.width, 0);
        EXPECT_GT(metrics.lineHeight, 0);
        EXPECT_GT(coverage(rasterizer.render(fontSpec, "Vexilla")), 100);
    }
    EXPECT_GT(known.width, 0);
}

TEST_F(SdlTextRasterizerTest, TheGamesFontConfigurationMakesFuturaItsInterfaceFont) {
    const std::string fonts = std::string(VEXILLA_RESOURCE_DIR) + "/sd/fonts/";
    const FontSpec futura{"Futura", 32, false};
    const FontSpec shipped{fonts + "Jost-Medium.ttf", 32, false};
    // A configuration that cannot be loaded is reported by false, and the check after it shows
    // that Futura is still not the shipped font.
    EXPECT_FALSE(rasterizer.addApplicationFonts(fonts + "missing.conf"));
    // Must run before the real configuration is loaded: if both names already gave the same width,
    // the equality below would prove nothing.
    ASSERT_NE(rasterizer.measure(futura, "Vexilla").width,
              rasterizer.measure(shipped, "Vexilla").width);

    ASSERT_TRUE(rasterizer.addApplicationFonts(fonts + "fonts.conf"));
    EXPECT_EQ(rasterizer.measure(futura, "Vexilla").width,
              rasterizer.measure(shipped, "Vexilla").width);
    // Two fonts can agree in width by chance, so the drawn pixels are compared as well.
    EXPECT_EQ(rasterizer.render(futura, "Vexilla").pixels,
              rasterizer.render(shipped, "Vexilla").pixels);
}

// Jost holds a few Greek letters as symbols (Δ, Ω, μ, π); a Greek word still takes all its letters
// from the one face that holds them all, or its Ω or π looks like a stranger among the rest.
// Characters of no script (digits, signs) keep the primary face.
TEST_F(SdlTextRasterizerTest, TheLettersOfAWordInOneScriptComeFromOneFace) {
    const std::string fonts = std::string(VEXILLA_RESOURCE_DIR) + "/sd/fonts/";
    ASSERT_TRUE(rasterizer.addApplicationFonts(fonts + "fonts.conf"));
    // This resolver is separate from the rasterizer, so it needs the same configuration to pick
    // from the same fonts.
    FontResolver resolver;
    ASSERT_TRUE(resolver.addApplicationFonts(fonts + "fonts.conf"));
    // The lower-case kappa is a letter Jost lacks, so this yields the fallback face. Its file is
    // then used as a font of its own, giving the widths expected of whole Greek words.
    const std::optional<FontFace> greekFace = resolver.faceWithCharacter(U'κ', false, "el");
    ASSERT_TRUE(greekFace);
    const FontSpec jost{fonts + "Jost-Medium.ttf", 32, false, "el"};
    const FontSpec greek{greekFace->file, 32, false, "el"};
    // The two faces must differ in the width of Ω, or the loop could not tell which one supplied
    // it.
    ASSERT_NE(rasterizer.measure(jost, "Ω").width, rasterizer.measure(greek, "Ω").width);
    for (const char* word : {"Ωκεανία", "Ευρώπη", "Αμερική", "Ω"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(rasterizer.measure(jost, word).width,
                  word == std::string("Ω") ? rasterizer.measure(jost, "Ω").width
                                           : rasterizer.measure(greek, word).width);
    }
    // The line splits into the Greek word and " 4/54", space included, and the total is exactly
    // the sum of both widths. The next check puts the digits first, so they cannot depend on a
    // preceding word.
    EXPECT_EQ(rasterizer.measure(jost, "Ωκεανία 4/54").width,
              rasterizer.measure(greek, "Ωκεανία").width + rasterizer.measure(jost, " 4/54").width);
    EXPECT_EQ(rasterizer.measure(jost, "(4/54)Ευρώπη").width,
              rasterizer.measure(jost, "(4/54)").width + rasterizer.measure(greek, "Ευρώπη").width);
}

TEST_F(SdlTextRasterizerTest, OpensAFontFileByPath) {
    FontSpec byPath{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32, false};
    TextMetrics metrics = rasterizer.measure(byPath, "Vexilla");
    // Path and family name lead to the same font, so the widths are equal.
    EXPECT_EQ(metrics.width, rasterizer.measure(kSans, "Vexilla").width);
}

TEST_F(SdlTextRasterizerTest, ItalicsSlantTheText) {
    FontSpec italic = kSans;
    italic.italic = true;
    // Both letters are mostly upright stems, where a slant changes many pixels.
    Image upright = rasterizer.render(kSans, "Il");
    Image slanted = rasterizer.render(italic, "Il");
    EXPECT_GT(coverage(slanted), 50);
    EXPECT_NE(upright.pixels, slanted.pixels);
}

TEST_F(SdlTextRasterizerTest, EmptyAndMalformedTextDoNotFail) {
    EXPECT_EQ(rasterizer.measure(kSans, "").width, 0);
    EXPECT_TRUE(rasterizer.render(kSans, "").empty());
    // A two-byte lead followed by a bracket, and a byte that never occurs in UTF-8: the bad bytes
    // must not stop the readable rest from being measured.
    EXPECT_GT(rasterizer.measure(kSans, "\xC3(\xFF ok").width, 0);
}

}  // namespace
}  // namespace eng
