/*
 * Checks how markup such as "H_{2}O" turns into text, picture and break objects and then into a
 * container node of placed labels and sprites. The tests hand markup to RichString::create, whose
 * parsing waits for createNodeWithObjects, and read back the object list or the container's
 * children. With every letter 10 wide, positions and line breaks can be asserted as exact numbers.
 * Layout uses up the object list, so each layout here starts from a new RichString or a fresh
 * setString.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/RichStringTestSupport.h"
#include "ui/ImageObject.h"
#include "ui/LabelConfig.h"
#include "ui/LineBreakObject.h"
#include "ui/RichString.h"
#include "ui/TextObject.h"

namespace {

// Plain text is 20 high and every letter 10 wide (see FixedWidthRasterizer).
const LabelConfig kConfig("Arial", 20, eng::Color3B{10, 20, 30});

class RichStringTest : public ::testing::Test {
  protected:
    // The pieces of a laid-out text with their texts, positions and anchors, in reading order
    // (the container holds the last line first).
    struct Piece {
        std::string text;
        eng::Vec2 position;
        eng::Vec2 anchor;
    };

    // Replaces `string`, so objects taken from an earlier layout must not be used after this call.
    // The scale of 1 keeps text at kConfig's size of 20, and a width of 0 means lines are not
    // wrapped.
    eng::Node* layout(const std::string& markup, float width, const RichNodeMap* nodes = nullptr) {
        string = RichString::create(markup, kConfig, 1);
        return string->createNodeWithObjects(nodes, width, 0);
    }
    // A child that is not a label is listed as "<node>", so sprites and caller nodes still count
    // as pieces.
    static std::vector<Piece> pieces(eng::Node* container) {
        std::vector<Piece> result;
        for (const eng::Ptr<eng::Node>& child : container->getChildren()) {
            auto* label = dynamic_cast<eng::Label*>(child.get());
            result.push_back({label ? label->getString() : "<node>", child->getPosition(),
                              child->getAnchorPoint()});
        }
        // y grows upwards, so the higher y comes first, then the smaller x. The comparison of y is
        // exact: it relies on all pieces of a line, scripts included, sharing one y and differing
        // in their anchors instead.
        std::stable_sort(result.begin(), result.end(), [](const Piece& a, const Piece& b) {
            return a.position.y != b.position.y ? a.position.y > b.position.y
                                                : a.position.x < b.position.x;
        });
        return result;
    }
    static std::vector<std::string> texts(eng::Node* container) {
        std::vector<std::string> result;
        for (const Piece& piece : pieces(container)) result.push_back(piece.text);
        return result;
    }

    // Declared before `string` so that it is destroyed after it: its destructor drains the
    // autorelease pool and resets the engine's stage.
    markup_test::MarkupStage stage;
    eng::Ptr<RichString> string;
};

TEST_F(RichStringTest, ParsesCommandsScriptsAndPlainText) {
    struct Case {
        const char* markup;
        std::vector<std::string> objects;  // "T:text", "B" for a break, "I:file"
    } cases[] = {
        {"H_{2}O", {"T:H", "T:2", "T:O"}},
        {"2^{3}", {"T:2", "T:3"}},
        {"H_2O", {"T:H"}},  // a script without braces swallows the rest
        {"x_{}y", {"T:x", "T:y"}},
        {"a\\br{}b", {"T:a", "B", "T:b"}},
        {"a\\br b", {"T:a"}},  // no bracket: the rest is the command's name
        {"a\\foo[x=1]{bar}b", {"T:a", "T:b"}},
        {"\\{abc}", {"T:abc"}},  // empty name: the bracket reads as text
        {"text {with} braces", {"T:text with braces"}},
        {"\\text{abc", {"T:abc"}},
        {"\\text[color-red=150{abc", {"T:"}},
        {"x^{2", {"T:x", "T:2"}},
        {"\\image{a.png}\\image[image2=c.png]{b.png}", {"I:a.png", "I:b.png"}},
        {"\\\\_^text", {}},  // a run of specials counts once, as a command without bracket
        {"", {}},
    };
    for (const Case& c : cases) {
        string = RichString::create(c.markup, kConfig, 1);
        // Laying out is what triggers the parse; the node itself is not needed. Width 0 wraps
        // nothing, so the list still holds the whole parse afterwards.
        string->createNodeWithObjects(nullptr, 0, 0);
        std::vector<std::string> found;
        // images()[0] is the file named in braces, even when the parameters name another:
        // "\image[image2=c.png]{b.png}" gives "I:b.png". An object of an unexpected kind becomes
        // "?", which matches no case.
        for (const eng::Ptr<BaseObject>& object : string->objects()) {
            if (auto* text = dynamic_cast<TextObject*>(object.get()))
                found.push_back("T:" + text->text());
            else if (auto* image = dynamic_cast<ImageObject*>(object.get()))
                found.push_back("I:" + image->images()[0].fileName);
            else if (dynamic_cast<LineBreakObject*>(object.get()))
                found.push_back("B");
            else
                found.push_back("?");
        }
        EXPECT_EQ(found, c.objects) << c.markup;
    }
}

TEST_F(RichStringTest, ParametersStyleOneCommandOverTheBase) {
    // The scale of 1.5 turns the configured size 20 into 30, and font-scale multiplies that again:
    // 20 × 1.5 × 2 = 60 for "j".
    string = RichString::create(
        "\\text[color-red=150]{(5}x\\text[italic]{i}\\text[italic=1,font-scale=2]{j}"
        "\\text[=7,font-name=Mono,]{k}",
        kConfig, 1.5f);
    string->createNodeWithObjects(nullptr, 0, 0);
    const auto& objects = string->objects();
    // Must stop the test on a mismatch, since the lambda below indexes the list unchecked and
    // casts each entry to TextObject.
    ASSERT_EQ(objects.size(), 5u);
    auto style = [&](std::size_t i) { return static_cast<TextObject*>(objects[i].get())->style(); };
    // Just the red channel is replaced; green 20 and blue 30 come from kConfig.
    EXPECT_EQ(style(0).color, (eng::Color3B{150, 20, 30}));
    EXPECT_EQ(style(1).color, (eng::Color3B{10, 20, 30}));  // parameters apply to one command only
    EXPECT_FLOAT_EQ(style(1).fontSize, 30);
    EXPECT_EQ(style(1).fontName, "Arial");
    EXPECT_FALSE(style(2).italic);  // "italic" alone reads as 0
    EXPECT_TRUE(style(3).italic);
    EXPECT_FLOAT_EQ(style(3).fontSize, 60);
    // Neither the nameless "=7" nor the trailing comma keeps font-name from being read.
    EXPECT_EQ(style(4).fontName, "Mono");
}

TEST_F(RichStringTest, ScriptsAreSmallShiftedAndStayOnTheLine) {
    eng::Node* node = layout("H_{2}O", 0);
    std::vector<Piece> found = pieces(node);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].text, "2");
    // Anchored at its top left, the subscript hangs down from the middle of the line, where the
    // plain text has its own anchor. The superscript further down is anchored at its bottom left
    // and rises from the same y.
    EXPECT_EQ(found[1].anchor, eng::Vec2(0, 1));
    EXPECT_EQ(found[0].anchor, eng::Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(found[1].position.x, 10);
    EXPECT_FLOAT_EQ(found[2].position.x, 17);  // the subscript is 0.7 × 20 = 14 high, 7 wide
    auto* sub = static_cast<TextObject*>(string->objects()[1].get());
    EXPECT_FLOAT_EQ(sub->style().fontSize, 14);
    EXPECT_TRUE(sub->style().noSplit);
    EXPECT_TRUE(sub->keepOnLine);
    // Width is 10 + 7 + 10. The height stays that of the plain text: the 14-high subscript hanging
    // from the middle reaches below the line without enlarging it.
    EXPECT_EQ(node->getContentSize(), eng::Size(27, 20));

    // "abc" fills a 30-wide line exactly; the superscript still joins it rather than wrap.
    node = layout("abc^{3} d", 30);
    found = pieces(node);
    // The line ends up 30 + 7 = 37 wide in a width of 30, because the script may not start a line
    // of its own.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].anchor, eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(found[1].position.y, found[0].position.y);
    EXPECT_GT(found[1].position.y, found[2].position.y);  // " d" went to the next line
}

// Widths count 10 per character, separators included. In "a|b c" the bar is shown as a space but
// offers no break: "a b " takes 40, and "c" would make 50, which is too much for 45 but fits 50
// exactly.
TEST_F(RichStringTest, BreaksLinesAtSeparators) {
    struct Case {
        const char* what;
        const char* markup;
        float width;
        std::vector<std::string> labels;  // in line order
        // Not looked at when `labels` is empty: a text that shows nothing has height 0 rather than
        // one empty line.
        int lines;
    } cases[] = {
        {"| never ends a word", "a|b c", 45, {"a b ", "c"}, 2},
        {"everything fits", "a|b c", 50, {"a b c"}, 1},
        {"width 0 is unbounded",
         "one two three four five six seven",
         0,
         {"one two three four five six seven"},
         1},
        {"overlong word alone overflows", "abcdefghij", 50, {"abcdefghij"}, 1},
        {"overlong word moves to a new line first", "xy abcdefghij", 50, {"xy ", "abcdefghij"}, 2},
        {"hyphen and middle dot", "ab-cd·ef", 35, {"ab-", "cd·", "ef"}, 3},
        {"ideographic separators", "日本・中国、韓国", 35, {"日本・", "中国、", "韓国"}, 3},
        {"kana and ideographs wrap between letters, not before small kana or ー",
         "グレナディーン諸島",
         35,
         {"グレナ", "ディー", "ン諸島"},
         3},
        {"Korean keeps its words whole", "대한민국", 25, {"대한민국"}, 1},
        {"explicit break", "a\\br{}b", 0, {"a", "b"}, 2},
        {"missing node breaks the line", "a\\node{none}b", 0, {"a", "b"}, 2},
        {"missing picture shows nothing", "a\\image{missing.png}b", 0, {"a", "b"}, 1},
        {"unknown command shows nothing", "\\foo{bar}", 0, {}, 1},
    };
    for (const Case& c : cases) {
        eng::Node* node = layout(c.markup, c.width);
        EXPECT_EQ(texts(node), c.labels) << c.what;
        float lineHeight = 20;
        EXPECT_FLOAT_EQ(node->getContentSize().height,
                        c.labels.empty() ? 0 : lineHeight * static_cast<float>(c.lines))
            << c.what;
    }
}

TEST_F(RichStringTest, LinesStackFromTheLastUpwardsCentredAndSpaced) {
    // Built by hand instead of through layout(), because centring and spacing have to be set
    // before the node is created.
    string = RichString::create("aaaaaaaaaa\\br{}bbbbbb", kConfig, 1);
    string->centered = true;
    string->lineSpacing = 5;
    eng::Node* node = string->createNodeWithObjects(nullptr, 0, 0);
    std::vector<Piece> found = pieces(node);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].position, eng::Vec2(0, 35));   // first line on top: 20 + 5 + half its 20
    EXPECT_EQ(found[1].position, eng::Vec2(20, 10));  // 60 wide, centred in 100
    // With no width given, the longest line sets it: 10 letters make 100, so the second line
    // starts at (100 - 60) / 2 = 20. The height is 20 + 5 + 20, with spacing between the lines
    // only.
    EXPECT_EQ(node->getContentSize(), eng::Size(100, 45));
    EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_TRUE(node->isCascadeOpacityEnabled());
}

TEST_F(RichStringTest, MoreThanAHundredLinesAreCut) {
    std::string markup;
    // The empty braces end the command's name; without them the next "w" and number would be read
    // as part of it.
    for (int i = 0; i < 150; ++i) markup.append("w").append(std::to_string(i)).append("\\br{}");
    eng::Node* node = layout(markup, 0);
    std::vector<std::string> found = texts(node);
    // Lines are dropped from the end, so w0 to w99 remain and the height counts just those.
    ASSERT_EQ(found.size(), 100u);
    EXPECT_EQ(found.front(), "w0");
    EXPECT_EQ(found.back(), "w99");
    EXPECT_FLOAT_EQ(node->getContentSize().height, 100 * 20);
}

TEST_F(RichStringTest, PicturesAndCallerNodes) {
    // Pictures need a render device to load, so a missing one is reported here and not as a wrong
    // child count below.
    ASSERT_TRUE(stage.hasDevice());
    eng::Node* node = layout("\\image[scale=2]{a.png}", 0);
    ASSERT_EQ(node->getChildrenCount(), 1u);
    auto* sprite = dynamic_cast<eng::Sprite*>(node->getChildren()[0].get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getScale(), 2);
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0, 0.5f));
    // a.png is 20 × 10, doubled by the scale. A single picture is placed as a bare sprite, without
    // the root node that the next markup gets.
    EXPECT_EQ(node->getContentSize(), eng::Size(40, 20));

    node = layout(
        "\\image[background=b.png,image2=c.png,rel_x2=0.5,rel_y2=0.5,align_x2=0.5,align_y2=0.5]{a."
        "png}",
        0);
    ASSERT_EQ(node->getChildrenCount(), 1u);
    eng::Node* root = node->getChildren()[0];
    EXPECT_EQ(root->getContentSize(), eng::Size(60, 40));  // the background
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    // The children are a.png and c.png; the background shows in the root's size and not as a third
    // child.
    ASSERT_EQ(root->getChildrenCount(), 2u);
    eng::Node* first = root->getChildren()[0];
    eng::Node* second = root->getChildren()[1];
    EXPECT_EQ(first->getContentSize(), eng::Size(20, 10));
    EXPECT_EQ(first->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(first->getAnchorPoint(), eng::Vec2(0, 0));
    // The relative position is a share of the background, 0.5 × 60 and 0.5 × 40, and the alignment
    // becomes the anchor, which centres the picture on that point.
    EXPECT_EQ(second->getPosition(), eng::Vec2(30, 20));
    EXPECT_EQ(second->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));

    // A picture wider than the room left moves to the next line; alone it overflows.
    node = layout("ab \\image{wide.png}", 100);
    std::vector<Piece> found = pieces(node);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_GT(found[0].position.y, found[1].position.y);
    // "ab " leaves 70 of the 100, so the 300-wide picture moves down and then stretches the
    // container past the requested width.
    EXPECT_FLOAT_EQ(node->getContentSize().width, 300);

    RichNodeMap nodes{{"star", eng::Node::create()}};
    nodes["star"]->setContentSize({40, 40});
    node = layout("x\\node[scale=0.5]{star}y", 0, &nodes);
    found = pieces(node);
    ASSERT_EQ(found.size(), 3u);
    // The caller's own node is put into the container, not a copy of it.
    EXPECT_EQ(nodes["star"]->getParent(), node);
    EXPECT_FLOAT_EQ(nodes["star"]->getScale(), 0.5f);
    // The star takes 40 × 0.5 = 20 after the 10 of "x": layout counts the scaled size.
    EXPECT_FLOAT_EQ(found[2].position.x, 30);
    EXPECT_EQ(node->getContentSize(), eng::Size(40, 20));
}

TEST_F(RichStringTest, PictureInfoClampsItsPlacementAndCopiesWithoutTheSprite) {
    // After the name and scale come relX, relY, alignX and alignY. Relative positions are held
    // within -100 to 100 and alignments within 0 to 1.
    ImageObject::image_info info("a.png", 1, 250, -300, 2, -1);
    EXPECT_FLOAT_EQ(info.relX, 100);
    EXPECT_FLOAT_EQ(info.relY, -100);
    EXPECT_FLOAT_EQ(info.alignX, 1);
    EXPECT_FLOAT_EQ(info.alignY, 0);
    eng::Sprite* sprite = info.getImage(nullptr);
    ASSERT_NE(sprite, nullptr);
    // A copy takes the file name but not the cached sprite, while a move hands the sprite over.
    ImageObject::image_info copy(info);
    EXPECT_EQ(copy.cachedImage, nullptr);
    EXPECT_EQ(copy.fileName, "a.png");
    ImageObject::image_info moved(std::move(info));
    EXPECT_EQ(moved.cachedImage.get(), sprite);
    EXPECT_EQ(moved.getImage(nullptr), sprite);  // made once, then reused
}

TEST_F(RichStringTest, SetStringParsesAgainAndLayoutConsumesTheObjects) {
    string = RichString::create("one two three", kConfig, 1);
    EXPECT_TRUE(string->objects().empty());
    // "one " and "two " take 40 each, so no two words share a line of 45; "three" needs 50 and
    // overflows alone.
    eng::Node* first = string->createNodeWithObjects(nullptr, 45, 0);
    EXPECT_EQ(texts(first), (std::vector<std::string>{"one ", "two ", "three"}));
    // The objects keep only what was placed on the first line: lay out once per setString.
    ASSERT_EQ(string->objects().size(), 1u);
    string->setString("four");
    EXPECT_TRUE(string->objects().empty());
    EXPECT_EQ(texts(string->createNodeWithObjects(nullptr, 0, 0)),
              std::vector<std::string>{"four"});

    LabelConfig ttf = kConfig;
    ttf.type = LabelConfig::TrueTypeFont;
    string->setLabelConfig(ttf, 2);
    EXPECT_TRUE(string->ttfFlag());
    EXPECT_FLOAT_EQ(string->fontSize(), 40);
    ttf.type = LabelConfig::BitmapFont;
    // The flag was true just before, so this also checks that a later configuration clears it.
    string->setLabelConfig(ttf, 1);
    EXPECT_FALSE(string->ttfFlag());  // shown with the system font of that name
}

}  // namespace
