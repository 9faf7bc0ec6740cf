// A test screen of marked-up texts drawn headless with real fonts: a flag between words, a
// subscript and a superscript, a coloured run and a two-line centred text. The PNG is left in
// screenshots/ of the test folder for a look.
#include <gtest/gtest.h>

#include "tests/ui/RichStringTestSupport.h"
#include "ui/LabelConfig.h"
#include "ui/RichString.h"

namespace {

TEST(RichStringScreenshotTest, MarkedUpTextsOnATestScreen) {
    markup_test::MarkupStage stage(markup_test::MarkupStage::Text::RealFonts);
    ASSERT_TRUE(stage.hasDevice());
    // A light grey page, so that the flag's white band shows.
    eng::Scene* scene = stage.runScene({225, 228, 232, 255});

    const LabelConfig config("DejaVu Sans", 18, eng::Color3B{0, 0, 0});
    struct Sample {
        const char* markup;
        bool centered;
        float y;
    } samples[] = {
        {"The flag \\image[scale=0.5]{flag.png} of Côte d’Ivoire", false, 420},
        {"Water is H_{2}O, a square is x^{2}", false, 370},
        {"You won \\text[color-red=200,color-green=30,color-blue=30]{+5 bulbs} "
         "\\text[italic=1]{today}",
         false, 320},
        {"Well done!\\br{}You named all six flags", true, 230},
    };
    std::vector<eng::Node*> nodes;
    for (const Sample& sample : samples) {
        RichString* text = RichString::create(sample.markup, config, 1);
        text->centered = sample.centered;
        eng::Node* node = text->createNodeWithObjects(nullptr, 300, 0);
        node->setPosition(10, sample.y);
        scene->addChild(node);
        nodes.push_back(node);
    }
    eng::Stage::instance().tick(1 / 60.0f);
    eng::Image frame = stage.capture("markup_texts.png");

    // The flag's three bands show, and so does the coloured run.
    EXPECT_GT(stage.countPixels(frame, {247, 127, 0}, 8), 500);
    EXPECT_GT(stage.countPixels(frame, {0, 158, 96}, 8), 500);
    EXPECT_GT(stage.countPixels(frame, {200, 30, 30}, 40), 50);
    // The flag sits on the line between the words: the line is as high as the picture.
    EXPECT_NEAR(nodes[0]->getContentSize().height, 20, 2);
    // The last text has two lines, the shorter one centred under the wider one.
    eng::Node* centred = nodes[3];
    EXPECT_NEAR(centred->getContentSize().height, 2 * nodes[2]->getContentSize().height, 2);
    eng::Node* firstLine = nullptr;
    for (const eng::Ptr<eng::Node>& child : centred->getChildren())
        if (child->getPositionY() > centred->getContentSize().height / 2) firstLine = child;
    ASSERT_NE(firstLine, nullptr);
    float firstWidth = firstLine->getContentSize().width;
    EXPECT_NEAR(firstLine->getPositionX(), (centred->getContentSize().width - firstWidth) / 2,
                0.5f);
}

}  // namespace
