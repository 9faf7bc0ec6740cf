/*
 * Builds labels with a fake rasterizer and a recording device, then checks their size, line
 * breaks, rendered picture and draw calls. Size and lines can be asked for directly after a
 * change, while the picture and its texture are made during tick(), so tests that look at the
 * device add the label to the scene and tick first. The render counters show which changes cost a
 * new texture and which only alter the draw. Bitmap fonts take another path, with one draw for
 * each glyph.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/support/StageFixture.h"

namespace {

using eng::Label;
using eng::Size;
using eng::TextHAlignment;
using eng::TextVAlignment;
using Lines = std::vector<std::string>;

// The fake font: characters half the size wide (CJK the full size), lines 1.25 × size apart.
class LabelTest : public eng::test::StageFixture {
  protected:
    void SetUp() override {
        // The base fixture is set up before the data folder and the scene are chosen on top of it.
        StageFixture::SetUp();
        useTestDataFolder("fonts");
        scene = runNewScene();
    }
    // The first and last columns with ink in a row of the last rendered picture.
    std::pair<int, int> inkColumns(int row) const {
        const eng::Image& image = device.lastImage;
        int first = -1, last = -1;
        for (int x = 0; x < image.width; ++x)
            if (image.pixel(x, row)[3] > 0) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
    eng::Scene* scene = nullptr;
};

TEST_F(LabelTest, ContentSizeComesFromTheFontMetrics) {
    Label* label = Label::createWithSystemFont("Hello", "Futura", 20);
    // Five characters of 10 by one line of 20 × 1.25 = 25.
    EXPECT_EQ(label->getContentSize(), Size(50, 25));
    EXPECT_FLOAT_EQ(label->getLineHeight(), 25);
    label->setString("Hi\nthere");
    // The widest line counts, "there" with 50, and two lines of 25 make the height.
    EXPECT_EQ(label->getContentSize(), Size(50, 50));
    label->setLineHeight(30);
    // Two lines of 30: a set line height replaces the one from the font.
    EXPECT_EQ(label->getContentSize(), Size(50, 60));
    // Fixed dimensions are the content size whatever the text.
    label->setDimensions(200, 100);
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    // An empty text has no height either, not that of one line.
    EXPECT_EQ(Label::createWithSystemFont("", "Futura", 20)->getContentSize(), Size(0, 0));
}

// At size 20 a Latin character is 10 wide and a CJK one 20. "one two" takes 70 of 80 and stays
// together, and a line that fits exactly is allowed: three CJK characters in 60. Width 0 means no
// wrapping. Spaces at a break are dropped, both of them in "one  two", but an empty line in the
// text is kept. The full stop "。" may not start a line, so it takes the character before it along,
// although 世界 alone would fill the 40.
TEST_F(LabelTest, WrapsAtWordsBetweenCjkCharactersAndInsideOverlongWords) {
    struct Case {
        const char* text;
        float width;
        Lines lines;
    } cases[] = {
        {"one two three", 80, {"one two", "three"}},
        {"one two three", 0, {"one two three"}},
        {"one  two", 35, {"one", "two"}},
        {"abcdefghij", 30, {"abc", "def", "ghi", "j"}},
        {"世界の国旗", 50, {"世界", "の国", "旗"}},
        {"Flags 世界の国旗", 60, {"Flags", "世界の", "国旗"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"世界。国旗", 40, {"世", "界。", "国旗"}},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "Futura", 20);
        label->setMaxLineWidth(c.width);
        EXPECT_EQ(label->getLines(), c.lines) << c.text << " at " << c.width;
    }
    // Dimensions wrap at their width too.
    Label* boxed = Label::createWithSystemFont("one two three", "Futura", 20, Size(80, 0));
    EXPECT_EQ(boxed->getLines(), (Lines{"one two", "three"}));
    // The width is the fixed 80, not the 70 of the longest line. Height 0 leaves the height to the
    // text, two lines of 25.
    EXPECT_EQ(boxed->getContentSize(), Size(80, 50));
}

TEST_F(LabelTest, AlignsLinesInsideItsBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int firstColumn;  // of the short line "ab" (20 wide) in a 100-wide box
        int firstRow;     // of the ink in a 60-high box holding 25 of text
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Center, 40, 18},
        {TextHAlignment::Right, TextVAlignment::Bottom, 80, 35},
    };
    // Centred, the text starts at column (100 - 20) / 2 = 40 and at row (60 - 25) / 2 = 17.5,
    // rounded to 18. Right and bottom give 100 - 20 = 80 and 60 - 25 = 35.
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont("ab", "Futura", 20, Size(100, 60), c.h, c.v);
        scene->addChild(label);
        tick(0);
        ASSERT_EQ(device.lastImage.width, 100);
        ASSERT_EQ(device.lastImage.height, 60);
        EXPECT_EQ(inkColumns(c.firstRow).first, c.firstColumn);
        // The text is 20 wide and the last column is inclusive, hence 19.
        EXPECT_EQ(inkColumns(c.firstRow).second, c.firstColumn + 19);
        if (c.firstRow > 0) {
            EXPECT_EQ(inkColumns(c.firstRow - 1).first, -1) << "nothing above the text";
        }
        // Leaves the scene empty, so the next picture and draw calls belong to the next label.
        label->removeFromParent();
    }
}

TEST_F(LabelTest, TextTallerThanItsBoxOverflowsAwayFromItsAlignment) {
    struct Case {
        TextVAlignment v;
        float pictureTop;  // in the node's space; the box is 20 high, the text 50
    } cases[] = {
        {TextVAlignment::Top, 20}, {TextVAlignment::Center, 35}, {TextVAlignment::Bottom, 50}};
    // Top alignment keeps the picture's top at the box's top, 20, and lets it run down to -30.
    // Centred, it reaches 25 either way from the middle at 10, so its top is at 35. Bottom
    // alignment rests it on 0 and lets it rise to 50.
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont("one\ntwo", "Futura", 20, Size(100, 20),
                                                   TextHAlignment::Left, c.v);
        // Puts the lower left corner of the box at the scene's origin, so heights in the node are
        // heights in the scene.
        label->setAnchorPoint({0, 0});
        scene->addChild(label);
        tick(0);
        // The picture takes the height of the text, not the 20 of the box.
        EXPECT_EQ(device.lastImage.height, 50);
        ASSERT_EQ(device.calls.size(), 1u);
        // Frame y runs down from 480: the picture's top-left corner is its fourth.
        EXPECT_FLOAT_EQ(device.calls[0].corners[3].y, 480 - c.pictureTop);
        EXPECT_FLOAT_EQ(device.calls[0].corners[0].y, 480 - (c.pictureTop - 50));
        label->removeFromParent();
    }
}

TEST_F(LabelTest, RasterizesOnceAndAgainOnlyWhenTextFontSizeOrWidthChange) {
    Label* label = Label::createWithSystemFont("Hello", "Futura", 20);
    scene->addChild(label);
    tick(0, 3);
    EXPECT_EQ(rasterizer.renders, 1);
    label->setTextColor({255, 0, 0, 255});
    label->setColor({0, 255, 0});
    label->setOpacity(100);
    label->setPosition(10, 10);
    // The same text as before, which must not count as a change.
    label->setString("Hello");
    tick(0);
    EXPECT_EQ(rasterizer.renders, 2)
        << "a new colour renders once; position, opacity and the same text nothing";
    label->setString("World");
    tick(0);
    EXPECT_EQ(rasterizer.renders, 3);
    const unsigned textures = label->getRenderCount();
    // Each change gets a tick of its own, because changes made between two ticks share one render,
    // as the two colours above do.
    label->setSystemFontSize(30);
    tick(0);
    label->setSystemFontName("Arial");
    tick(0);
    label->setMaxLineWidth(40);
    tick(0);
    label->enableItalics();
    tick(0);
    EXPECT_EQ(label->getRenderCount(), textures + 4) << "one new texture for each change";
    EXPECT_EQ(rasterizer.lastFont, (eng::FontSpec{"Arial", 30, true}));
}

TEST_F(LabelTest, TheTextureHoldsTheColourSoTheDrawCarriesOnlyTheOpacity) {
    Label* label = Label::createWithSystemFont("Hello", "Futura", 20);
    label->setTextColor({200, 100, 50, 255});
    // Red becomes 200 × 128 / 255 = 100; green and blue are multiplied by 255 / 255 and stay 100
    // and 50.
    label->setColor({128, 255, 255});
    scene->addChild(label);
    tick(0);
    // Text colour and node colour multiply into the picture's colour.
    auto colourOfPicture = [this] {
        // The fake font puts ink in the top left pixel, so its colour is that of the text.
        const std::uint8_t* p = device.lastImage.pixel(0, 0);
        return eng::Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(colourOfPicture(), (eng::Color4B{100, 100, 50, 255}));
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].tint, (eng::Color4B{255, 255, 255, 255})) << "no modulation at all";
    const int textures = device.texturesCreated;

    label->setOpacity(100);
    tick(0, 2);
    EXPECT_EQ(device.texturesCreated, textures) << "opacity stays a modulation";
    EXPECT_EQ(device.calls[0].tint, (eng::Color4B{255, 255, 255, 100}));

    // A new colour, from the label or cascaded from a parent, renders the texture once more.
    label->setTextColor({0, 0, 255, 255});
    tick(0, 3);
    EXPECT_EQ(device.texturesCreated, textures + 1);
    EXPECT_EQ(colourOfPicture(), (eng::Color4B{0, 0, 255, 255}));
    eng::Node* parent = eng::Node::create();
    // Without this the parent's colour would not reach the label.
    parent->setCascadeColorEnabled(true);
    scene->addChild(parent);
    // Holds the label while it has no parent; removing it could otherwise drop its last reference.
    // The matching release() follows once the new parent holds it.
    label->retain();
    label->removeFromParent();
    parent->addChild(label);
    label->release();
    parent->setColor({255, 255, 128});
    tick(0, 3);
    EXPECT_EQ(device.texturesCreated, textures + 2);
    // Blue is 255 × 128 / 255 = 128. Red and green are 0 in the text colour, so no node colour can
    // raise them.
    EXPECT_EQ(colourOfPicture(), (eng::Color4B{0, 0, 128, 255}));
    EXPECT_EQ(rasterizer.renders, 3) << "one render for each colour, none for the opacity";
}

TEST_F(LabelTest, TellsTheRasterizerTheStagesTextLanguageUnlessItHasItsOwn) {
    Label* label = Label::createWithSystemFont("世界", "Futura", 20);
    scene->addChild(label);
    tick(0);
    EXPECT_EQ(rasterizer.lastFont.language, "");
    eng::Stage::instance().setTextLanguage("zh");
    tick(0);
    // The label itself was not touched: the stage's new language alone makes it render again, and
    // the next tick without a change adds nothing.
    EXPECT_EQ(label->getRenderCount(), 2u);
    EXPECT_EQ(rasterizer.lastFont.language, "zh");
    tick(0);
    EXPECT_EQ(label->getRenderCount(), 2u);
    label->setTextLanguage("ja");
    tick(0);
    EXPECT_EQ(rasterizer.lastFont.language, "ja");
    EXPECT_EQ(label->getRenderCount(), 3u);
}

TEST_F(LabelTest, RendersAtFramePixelsButMeasuresInPoints) {
    eng::Stage::instance().setFrameSize({640, 960});  // two pixels a point
    Label* label = Label::createWithSystemFont("Hello", "Futura", 20);
    EXPECT_EQ(label->getContentSize(), Size(50, 25));
    // The font is asked for at 20 points × 2 pixels = 40, which makes "Hello" 5 × 20 = 100 pixels
    // wide, still 50 points in the content size.
    EXPECT_FLOAT_EQ(label->getFontSpec().size, 40);
    scene->addChild(label);
    tick(0);
    EXPECT_EQ(device.lastImage.width, 100);
    ASSERT_EQ(device.calls.size(), 1u);
    // The quad covers the 50 × 25 points, 100 × 50 pixels.
    EXPECT_FLOAT_EQ(device.calls[0].corners[1].x - device.calls[0].corners[0].x, 100);
}

TEST_F(LabelTest, MissingFontFileFallsBackToTheDefaultFont) {
    testing::internal::CaptureStderr();
    Label* label = Label::createWithTTF("Hi", "fonts/absent.ttf", 20);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("absent.ttf"), std::string::npos);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontSpec().name, "");
    // The default font measures like any other here: two characters of 10 and one line of 25.
    EXPECT_EQ(label->getContentSize(), Size(20, 25));
    // A file that exists is passed by its full path.
    Label* found = Label::createWithTTF("Hi", "digits.fnt", 20);
    EXPECT_EQ(found->getFontSpec().name, std::string(VEXILLA_TEST_DATA_DIR) + "/fonts/digits.fnt");
    EXPECT_EQ(found->getFontKind(), Label::FontKind::TrueType);
    // So is a system font named by a font file of the content; a family name stays as it is.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Label::createWithSystemFont("Hi", "icons.ttf", 20)->getFontSpec().name,
              std::string(VEXILLA_TEST_DATA_DIR) + "/fonts/icons.ttf");
    EXPECT_EQ(Label::createWithSystemFont("Hi", "Futura", 20)->getFontSpec().name, "Futura");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LabelTest, BitmapFontLaysOutGlyphsWithAdvancesAndKerning) {
    Label* label = Label::createWithBMFont("digits.fnt", "012");
    ASSERT_NE(label, nullptr);
    // Advances 10 + 10 - 2 (kerning of "12") + 10 = 28; one line of 20.
    EXPECT_EQ(label->getContentSize(), Size(28, 20));
    label->setString("0 1\n2");
    // The first line is the wider one, 10 + 5 for the space + 10 = 25; two lines of 20 make the
    // height.
    EXPECT_EQ(label->getContentSize(), Size(25, 40));
    label->setString("012");
    label->setAnchorPoint({0, 0});
    scene->addChild(label);
    tick(0);
    ASSERT_EQ(device.calls.size(), 3u);
    // The first glyph: x offset 1, top 4 below the line's top, 8 × 12; frame y runs down.
    const auto& first = device.calls[0];
    EXPECT_EQ(first.source, eng::Rect(0, 0, 8, 12));
    // The glyph's top is at 20 - 4 = 16 above the label's bottom and its lower edge at 16 - 12 =
    // 4. Across it runs from 1 to 1 + 8 = 9.
    EXPECT_EQ(first.corners[3], eng::Vec2(1, 480 - 16));
    EXPECT_EQ(first.corners[1], eng::Vec2(9, 480 - 4));
    // The pen stands at 10 + 10 - 2 = 18 after "01" with the kerning, plus the x offset 1.
    EXPECT_FLOAT_EQ(device.calls[2].corners[0].x, 19);

    testing::internal::CaptureStderr();
    // Unlike a missing TrueType file, a missing bitmap font has no fallback, so callers have to
    // check for null.
    EXPECT_EQ(Label::createWithBMFont("absent.fnt", "0"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("absent.fnt"), std::string::npos);
}

TEST_F(LabelTest, MalformedBitmapFontIsRejected) {
    // There is no common line here, so the text is not accepted as a font.
    EXPECT_EQ(eng::BitmapFont::parse("info size=3\n"), nullptr);
    EXPECT_EQ(
        eng::BitmapFont::parse("common lineHeight=10\npage id=99999 file=\"x\"\nchar id=65\n"),
        nullptr);
    eng::BitmapFont* font =
        eng::BitmapFont::parse("common lineHeight=10 base=8\nchar id=65 xadvance=7\n");
    ASSERT_NE(font, nullptr);
    // Two glyphs of 7; "x" has no glyph in this font and adds no width.
    EXPECT_FLOAT_EQ(font->measure("AAx"), 14);
}

}  // namespace
