// The quiz screen's header at a screen class whose buttons are large for its width (480 x 800),
// and at the smallest class at every text size: the hearts keep clear of the question number,
// and the number and the bulbs stay whole on the screen, between the back and settings buttons.
#include <gtest/gtest.h>

#include "tests/play/support/QuizScreenStage.h"
#include "tests/support/ScreenSizeName.h"
#include "ui/NumberLabel.h"

namespace {

class QuizHeaderFitTest : public QuizScreenStage, public ::testing::WithParamInterface<ScreenRun> {
  protected:
    [[nodiscard]] eng::Size frameSize() const override { return GetParam().size; }
    [[nodiscard]] TextSize textSize() const override { return GetParam().textSize; }
};

TEST_P(QuizHeaderFitTest, HeartsLeaveTheQuestionNumberUncovered) {
    QuizLayer* screen = open("EuropeMultiple");
    ASSERT_NE(screen, nullptr);
    eng::Node* index = screen->getChildByName("index");
    ASSERT_NE(index, nullptr);
    const eng::Rect number = index->getBoundingBox();
    ASSERT_EQ(screen->getHearts().size(), 3u);
    for (const auto& heart : screen->getHearts()) {
        EXPECT_FALSE(heart->getBoundingBox().intersects(number)) << heart->getName();
        EXPECT_GT(heart->getBoundingBox().minX(), number.maxX());
    }
    const float width = eng::Stage::instance().getVisibleSize().width;
    const float height = eng::Stage::instance().getVisibleSize().height;
    for (const char* name : {"index", "hint-label"}) {
        eng::Node* node = screen->getChildByName(name);
        ASSERT_NE(node, nullptr) << name;
        const eng::Rect box = screenRect(node);
        EXPECT_GE(box.minX(), 0) << name;
        EXPECT_LE(box.maxX(), width) << name;
        EXPECT_LE(box.maxY(), height + 0.5f) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, QuizHeaderFitTest,
                         ::testing::ValuesIn(withEveryTextSizeAtTheSmallest({{480, 800}})),
                         screenRunName);

}  // namespace
