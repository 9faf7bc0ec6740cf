/*
 * Checks how drawing given in design points reaches a recording device as frame pixels, with y
 * turned over, opacity applied and clips nested. Two tests build a context by hand from the
 * fixture's device and the stage's design-to-frame transform; the last lets a whole tick draw a
 * scene graph and reads the same device's records. SetUp has to fix the frame size first, because
 * the expected pixel positions follow from it.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderContext.h"
#include "engine/scene/ClipNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Stage.h"
#include "engine/support/StageFixture.h"

namespace {

using eng::Rect;
using eng::Vec2;

class RenderContextTest : public eng::test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Design 320 × 480 in a 640 × 1000 frame: scale 2, 20-pixel bars above and below.
        eng::Stage::instance().setFrameSize({640, 1000});
    }
    eng::RenderContext context() {
        return {device, eng::Stage::instance().getDesignToFrameTransform()};
    }
};

TEST_F(RenderContextTest, ClipRectanglesMapDesignPointsToFramePixels) {
    eng::RenderContext ctx = context();
    EXPECT_FLOAT_EQ(ctx.pixelScale(), 2);
    ctx.pushClip(Rect(10, 20, 100, 50));
    // The wider clip is pushed inside the first and is still recorded whole, 320 × 2 by 480 × 2
    // pixels, not cut down to its parent. The record outlives the pops, so both can be checked
    // afterwards.
    ctx.pushClip(Rect(0, 0, 320, 480));
    ctx.popClip();
    ctx.popClip();
    ASSERT_EQ(device.clips.size(), 2u);
    // The top of the design rectangle (y 70) is 1000 - 20 - 140 pixels from the frame's top.
    EXPECT_EQ(device.clips[0], Rect(20, 840, 200, 100));
    EXPECT_EQ(device.clips[1], Rect(0, 20, 640, 960));
}

TEST_F(RenderContextTest, QuadsAndTrianglesAreTransformedAndFaded) {
    eng::RenderContext ctx = context();
    ctx.setOpacity(128);
    eng::AffineTransform nodeToWorld{1, 0, 0, 1, 10, 10};
    eng::Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {}},
                        {{1, 0}, {0, 0, 0, 255}, {}},
                        {{0, 1}, {0, 0, 0, 0}, {}}};
    // The node sits at design (10, 10), so its first vertex lands at x 10 × 2 = 20 and y 1000 - 20
    // - 10 × 2 = 960. Alpha 255 at opacity 128 gives 128, and alpha 0 stays 0.
    ctx.drawTriangles(nullptr, v, 3, nodeToWorld);
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].vertices[0].position, Vec2(20, 960));
    EXPECT_EQ(device.calls[0].vertices[0].color.a, 128);
    EXPECT_EQ(device.calls[0].vertices[2].color.a, 0);

    eng::test::FakeTexture texture(4, 4, true, "t");
    ctx.drawQuad(&texture, Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), nodeToWorld,
                 ctx.tint({1, 2, 3}, 255), true, false);
    ASSERT_EQ(device.calls.size(), 2u);
    // Flipped horizontally: the picture's bottom left corner is drawn on the right.
    EXPECT_EQ(device.calls[1].corners[0], Vec2(28, 960));
    // Four design points make 8 pixels, so the bottom edge spans x 20 to 28 and the flip swaps its
    // ends.
    EXPECT_EQ(device.calls[1].corners[1], Vec2(20, 960));
    EXPECT_EQ(device.calls[1].tint, (eng::Color4B{1, 2, 3, 128}));
    // A filled rectangle is faded once, like any triangles.
    ctx.fillRect(Rect(0, 0, 2, 2), nodeToWorld, {9, 9, 9, 255});
    ASSERT_EQ(device.calls.size(), 3u);
    EXPECT_EQ(device.calls[2].vertices.size(), 6u);
    EXPECT_EQ(device.calls[2].vertices[0].color, (eng::Color4B{9, 9, 9, 128}));
    // Fully transparent things are not sent at all.
    ctx.setOpacity(0);
    ctx.drawQuad(&texture, Rect(0, 0, 4, 4), Rect(0, 0, 4, 4), nodeToWorld,
                 ctx.tint({1, 2, 3}, 255));
    ctx.drawTriangles(nullptr, v, 3, nodeToWorld);
    EXPECT_EQ(device.calls.size(), 3u);
}

TEST_F(RenderContextTest, ClipNodeClipsItsChildrenToItsScreenBox) {
    eng::Scene* scene = runNewScene();
    eng::ClipNode* clip = eng::ClipNode::create();
    clip->setContentSize({100, 50});
    clip->setPosition(10, 20);
    clip->addChild(eng::ColorLayer::create({255, 0, 0, 255}, 300, 300));
    scene->addChild(clip);
    scene->addChild(eng::ColorLayer::create({0, 0, 255, 255}, 5, 5));
    tick(0);
    // The frame's bars are cut off first (depth 1), then the clip node's box.
    ASSERT_EQ(device.clips.size(), 2u);
    EXPECT_EQ(device.clips[0], Rect(0, 20, 640, 960));
    EXPECT_EQ(device.clips[1], Rect(20, 840, 200, 100));
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].clipDepth, 2) << "the child is drawn inside the clip";
    EXPECT_EQ(device.calls[1].clipDepth, 1) << "the sibling after it is not";

    clip->setClippingEnabled(false);
    tick(0);
    // Clips add up over both ticks, 2 + 1 = 3, while the calls start afresh with the new frame, so
    // index 0 is the child again.
    ASSERT_EQ(device.clips.size(), 3u) << "drawn again, only the bars cut off";
    EXPECT_EQ(device.calls[0].clipDepth, 1);
}

}  // namespace
