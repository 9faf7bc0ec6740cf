// The quiz screen's header at a screen class whose buttons are large for its width (480 x 800):
// the hearts keep clear of the question number.
#include <gtest/gtest.h>

#include "tests/play/support/QuizScreenStage.h"
#include "ui/NumberLabel.h"

namespace {

class QuizHeaderFitTest : public QuizScreenStage {
  protected:
    [[nodiscard]] eng::Size frameSize() const override { return {480, 800}; }
};

TEST_F(QuizHeaderFitTest, HeartsLeaveTheQuestionNumberUncovered) {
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
}

}  // namespace
