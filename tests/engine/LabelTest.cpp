#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/support/StageFixture.h"

namespace {

class LabelTest : public eng::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        scene = eng::Scene::create();
        eng::Stage::instance().runWithScene(scene);
    }
    eng::Scene* scene = nullptr;
};

TEST_F(LabelTest, ContentSizeComesFromTheFontMetrics) {
    // The fake font: characters half the size wide, lines 1.25 × size apart.
    eng::Label* label = eng::Label::createWithSystemFont("Hello", "Futura", 20);
    EXPECT_EQ(label->getContentSize(), eng::Size(50, 25));
    EXPECT_FLOAT_EQ(label->getLineHeight(), 25);
    label->setString("Hi\nthere");
    EXPECT_EQ(label->getContentSize(), eng::Size(50, 50));
}

TEST_F(LabelTest, RendersOnceAndAgainOnlyWhenTextFontSizeOrWidthChange) {
    eng::Label* label = eng::Label::createWithSystemFont("Hello", "Futura", 20);
    scene->addChild(label);
    tick(0, 3);
    EXPECT_EQ(label->getRenderCount(), 1u);
    label->setTextColor({255, 0, 0, 255});
    label->setPosition(10, 10);
    label->setString("Hello");
    tick(0);
    EXPECT_EQ(label->getRenderCount(), 1u);
    label->setString("World");
    tick(0);
    EXPECT_EQ(label->getRenderCount(), 2u);
    label->setSystemFontSize(30);
    tick(0);
    label->setSystemFontName("Arial");
    tick(0);
    label->setMaxLineWidth(40);
    tick(0);
    EXPECT_EQ(label->getRenderCount(), 5u);
    EXPECT_EQ(rasterizer.lastFont.name, "Arial");
}

}  // namespace
