#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "support/UiStage.h"
#include "ui/Motion.h"
#include "ui/Settings.h"

namespace {

class MotionTest : public UiStage {
  protected:
    void TearDown() override {
        Settings::settings()->reducedMotion = false;
        UiStage::TearDown();
    }

    struct Frame {
        eng::Vec2 position;
        std::uint8_t opacity;
    };
    // Runs `action` on `node` and records the node in every frame until it is done.
    static std::vector<Frame> record(eng::Node* node, eng::FiniteTimeAction* action,
                                     float seconds) {
        node->runAction(action);
        std::vector<Frame> frames;
        for (float t = 0; t < seconds + 2 * kStep; t += kStep) {
            advance(kStep);
            frames.push_back({node->getPosition(), node->getOpacity()});
        }
        return frames;
    }
};

// Reduced motion: a slide (to a place or by a distance, eased or not) becomes a fade out, a
// jump and a fade in to the opacity the node had, in the same time; the node is never seen
// between its two places, and its children fade with it. Without reduced motion the movement
// is the one given.
TEST_F(MotionTest, AReducedSlideFadesOutJumpsAndFadesBackInTheSameTime) {
    constexpr float kDuration = 0.4f;
    const eng::Vec2 start(10, 20), target(-300, 20);
    struct Case {
        const char* name;
        bool relative;
        std::uint8_t opacity;
    };
    for (const Case& c : {Case{"to a place", false, 255}, Case{"by a distance", true, 200}}) {
        SCOPED_TRACE(c.name);
        eng::Node* node = eng::Node::create();
        eng::Node* child = eng::Node::create();
        node->addChild(child);
        scene_->addChild(node);
        node->setPosition(start);
        node->setOpacity(c.opacity);

        Settings::settings()->reducedMotion = false;
        eng::FiniteTimeAction* plain =
            eng::EaseBackInOut::create(eng::MoveTo::create(kDuration, target));
        EXPECT_EQ(c.relative ? motion::slideBy(node, plain, kDuration, target - start)
                             : motion::slideTo(node, plain, kDuration, target),
                  plain);

        Settings::settings()->reducedMotion = true;
        eng::FiniteTimeAction* movement = eng::MoveTo::create(kDuration, target);
        eng::FiniteTimeAction* reduced =
            c.relative ? motion::slideBy(node, movement, kDuration, target - start)
                       : motion::slideTo(node, movement, kDuration, target);
        ASSERT_NE(reduced, movement);
        EXPECT_FLOAT_EQ(reduced->getDuration(), kDuration);
        const std::vector<Frame> frames = record(node, reduced, kDuration);
        std::uint8_t faintest = 255;
        const Frame* firstAtTarget = nullptr;
        for (const Frame& f : frames) {
            EXPECT_TRUE(f.position == start || f.position == target)
                << f.position.x << " " << f.position.y;
            faintest = std::min(faintest, f.opacity);
            if (!firstAtTarget && f.position == target) firstAtTarget = &f;
        }
        EXPECT_EQ(faintest, 0);
        // The jump happens while the node is invisible: at its new place it starts faint.
        ASSERT_NE(firstAtTarget, nullptr);
        EXPECT_LT(firstAtTarget->opacity, c.opacity / 4);
        EXPECT_EQ(frames.back().position, target);
        EXPECT_EQ(frames.back().opacity, c.opacity);
        EXPECT_TRUE(node->isCascadeOpacityEnabled());
        node->removeFromParent();
    }
}

}  // namespace
