/*
 * Draws a node with its debug outline on the headless stage and judges the outline by counting
 * blue pixels in the frame read back.
 */
#include <gtest/gtest.h>

#include "support/UiStage.h"
#include "ui/DebugNode.h"

namespace {

using DebugNodeTest = UiStage;

// Counts the pixels of a frame that are mostly blue.
int bluePixels(const eng::Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            // Red and green must be low as well, so white or grey pixels do not count.
            if (p[2] > 200 && p[0] < 80 && p[1] < 80) ++count;
        }
    return count;
}

TEST_F(DebugNodeTest, OutlinesItsTargetAndFollowsItsSize) {
    eng::Node* target = eng::Node::create();
    target->setContentSize({100, 60});
    target->setAnchorPoint({0.5f, 0.5f});
    target->setPosition(240, 160);
    scene_->addChild(target);
    DebugNode* debug = DebugNode::create(target);
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->getParent(), target);
    EXPECT_EQ(debug->getLocalZOrder(), 1000);
    EXPECT_EQ(DebugNode::create(nullptr), nullptr);

    eng::Stage::instance().drawScene();
    // Baseline for the 100 × 60 target. The debug node is not touched again, so a higher count
    // after the resize shows that it follows its target.
    const int small = bluePixels(device_->readPixels());
    EXPECT_GT(small, 0);
    target->setContentSize({300, 200});
    eng::Stage::instance().drawScene();
    EXPECT_GT(bluePixels(device_->readPixels()), small);
}

}  // namespace
