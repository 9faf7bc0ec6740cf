/*
 * Records pairs of frames over a fake 100 × 100 device and checks which pixel boxes the recorder
 * reports as changed and what it then sends to the device. A frame is recorded between
 * beginFrame() and endFrame(), compared by damage() with the frame played last, and played by
 * playAll() or playInside(). Playing is what makes a frame the reference for the next comparison,
 * so the order record, ask for the damage, play matters throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/FrameRecorder.h"
#include "engine/support/RecordingRenderDevice.h"

namespace {

using eng::Color4B;
using eng::FrameRecorder;
using eng::PixelBox;
using eng::Rect;
using eng::Vec2;
using eng::test::FakeTexture;
using eng::test::RecordingRenderDevice;

// Corners of an axis-aligned picture in frame pixels: bottom-left, bottom-right, top-right,
// top-left.
struct Quad {
    Vec2 c[4];
    // Frame y runs down, so the bottom corners have the larger y: Quad(10, 10, 8, 8) starts at
    // {10, 18} and ends at {10, 10}.
    Quad(float x, float y, float w, float h) : c{{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}} {}
};

class FrameRecorderTest : public ::testing::Test {
  public:
    RecordingRenderDevice device{100, 100};
    // Built from the device, so it has to be declared after it.
    FrameRecorder recorder{device};
    eng::Ptr<eng::Texture> background = texture(100, 100);
    eng::Ptr<eng::Texture> a = texture(8, 8);
    eng::Ptr<eng::Texture> b = texture(8, 8);
    eng::Ptr<eng::Texture> big = texture(16, 16);

    static eng::Ptr<eng::Texture> texture(int w, int h) {
        eng::Ptr<eng::Texture> t = new FakeTexture(w, h, false, "t");
        // Gives up the reference the object was created with; the returned pointer then holds the
        // one that keeps the texture alive.
        t->release();
        return t;
    }
    void draw(const eng::Ptr<eng::Texture>& t, float x, float y,
              Color4B tint = {255, 255, 255, 255}) {
        // The quad is as large as the texture, which makes this an unscaled copy. Scaled pictures
        // need a quad of their own.
        Quad q(x, y, static_cast<float>(t->pixelWidth()), static_cast<float>(t->pixelHeight()));
        recorder.drawQuad(
            t.get(),
            Rect(0, 0, static_cast<float>(t->pixelWidth()), static_cast<float>(t->pixelHeight())),
            q.c, tint);
    }
    // The first frame: the background, a at 10,10 and b at 50,50.
    void base() {
        draw(background, 0, 0);
        draw(a, 10, 10);
        draw(b, 50, 50);
    }
    // Records without playing, so a test can still ask for the damage against the frame played
    // before.
    void frame(const std::function<void()>& draws, Color4B clear = {0, 0, 0, 255}) {
        recorder.beginFrame(clear);
        draws();
        recorder.endFrame();
    }
};

// Each case draws the base frame, then a second one; the damage is the boxes of what changed,
// a pixel wider on each side.
TEST_F(FrameRecorderTest, TheDamageIsWhereTheTwoFramesDiffer) {
    struct Case {
        const char* what;
        std::function<void(FrameRecorderTest&)> second;
        std::vector<PixelBox> boxes;
    };
    // The far edges are exclusive: a covers 10 to 18, and a pixel more on each side gives 9 to 19.
    // In the same way b, 50 to 58, gives 49 to 59.
    const PixelBox aBox{9, 9, 19, 19}, bBox{49, 49, 59, 59};
    const std::vector<Case> cases = {
        {"the same draws", [](FrameRecorderTest& t) { t.base(); }, {}},
        {"a moved 4 pixels right",
         [](FrameRecorderTest& t) {
             t.draw(t.background, 0, 0);
             // The old place 10..18 and the new one 14..22 overlap and count as one change: 10..22
             // across, 9..23 with the margin.
             t.draw(t.a, 14, 10);
             t.draw(t.b, 50, 50);
         },
         {{9, 9, 23, 19}}},
        {"a tinted",
         [](FrameRecorderTest& t) {
             t.draw(t.background, 0, 0);
             t.draw(t.a, 10, 10, {255, 0, 0, 255});
             t.draw(t.b, 50, 50);
         },
         {aBox}},
        {"a shows another picture",
         [](FrameRecorderTest& t) {
             t.draw(t.background, 0, 0);
             t.draw(t.b, 10, 10);
             t.draw(t.b, 50, 50);
         },
         {aBox}},
        {"b removed",
         [](FrameRecorderTest& t) {
             t.draw(t.background, 0, 0);
             t.draw(t.a, 10, 10);
         },
         {bBox}},
        {"a third one added on top",
         [](FrameRecorderTest& t) {
             t.base();
             t.draw(t.a, 80, 80);
         },
         {{79, 79, 89, 89}}},
        {"a and b drawn in the other order (everything in between counts)",
         [](FrameRecorderTest& t) {
             t.draw(t.background, 0, 0);
             // Neither picture moves or changes, but where pictures overlap the order decides what
             // is seen, so a new order counts as damage.
             t.draw(t.b, 50, 50);
             t.draw(t.a, 10, 10);
         },
         {bBox, aBox}},
        {"a under a clip",
         [](FrameRecorderTest& t) {
             t.draw(t.background, 0, 0);
             // The clip leaves columns 10 to 14 of a visible, yet the expected box is that of the
             // whole picture.
             t.recorder.pushClip(Rect(0, 0, 14, 100));
             t.draw(t.a, 10, 10);
             t.recorder.popClip();
             t.draw(t.b, 50, 50);
         },
         {aBox}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame([&] { base(); });
        // Makes the base frame the reference, whatever the case before has left behind.
        recorder.playAll();
        frame([&] { c.second(*this); });
        FrameRecorder::Damage damage = recorder.damage();
        EXPECT_FALSE(damage.full);
        std::vector<PixelBox> boxes = damage.boxes;
        // The order of the boxes is not part of the check. Sorting by x0 is enough because the
        // boxes of one case start at different columns.
        std::sort(boxes.begin(), boxes.end(),
                  [](const PixelBox& l, const PixelBox& r) { return l.x0 < r.x0; });
        std::vector<PixelBox> expected = c.boxes;
        std::sort(expected.begin(), expected.end(),
                  [](const PixelBox& l, const PixelBox& r) { return l.x0 < r.x0; });
        EXPECT_EQ(boxes, expected);
        recorder.playAll();
    }
}

TEST_F(FrameRecorderTest, NothingToCompareWithIsAFullFrame) {
    frame([&] { base(); });
    EXPECT_TRUE(recorder.damage().full) << "nothing played yet";
    recorder.playAll();
    // The draws repeat the played frame exactly, so the clear colour alone has to force the full
    // frame.
    frame([&] { base(); }, {20, 20, 20, 255});
    EXPECT_TRUE(recorder.damage().full) << "another clear colour";
}

// Overlapping boxes become one, so no pixel is cleared and drawn twice.
TEST_F(FrameRecorderTest, OverlappingChangesMakeOneBox) {
    frame([&] { base(); });
    recorder.playAll();
    // With margins, a leaves 9..19 and enters 13..23, and b enters 19..29, a chain that joins into
    // 9..29. The place b left, 49..59, touches none of them and stays a box of its own.
    frame([&] {
        draw(background, 0, 0);
        draw(a, 14, 14);
        draw(b, 20, 20);
    });
    std::vector<PixelBox> boxes = recorder.damage().boxes;
    std::sort(boxes.begin(), boxes.end(),
              [](const PixelBox& l, const PixelBox& r) { return l.x0 < r.x0; });
    EXPECT_EQ(boxes, (std::vector<PixelBox>{{9, 9, 29, 29}, {49, 49, 59, 59}}));
}

// On a device that cuts scaled pictures inexactly, a box reaching into one takes all of it; a
// plain copy (the background) is cut.
TEST_F(FrameRecorderTest, ABoxTakesAllOfAScaledPictureItReaches) {
    auto scaled = [&](float x) {
        // Stretches the 16 × 16 picture to 24 × 24. At x 12 it covers 12..36 across and 30..54
        // down, or {11, 29, 37, 55} with the margin.
        Quad q(x, 30, 24, 24);
        recorder.drawQuad(big.get(), Rect(0, 0, 16, 16), q.c, {255, 255, 255, 255});
    };
    for (bool exact : {false, true}) {
        SCOPED_TRACE(exact ? "exact clips" : "software clips");
        device.exactClips = exact;
        frame([&] {
            draw(background, 0, 0);
            scaled(12);
            draw(a, 10, 10);
        });
        recorder.playAll();
        frame([&] {
            draw(background, 0, 0);
            scaled(12);
            // Only a differs between the two frames. Its new box, 24..34 down, reaches into the
            // scaled picture, which starts at 30, while its old box ends at 19 and stays clear of
            // it.
            draw(a, 10, 25);
        });
        const PixelBox from{9, 9, 19, 19}, to{9, 24, 19, 34};
        // With inexact clips the second box grows to {9, 24, 37, 55}. The boxes are not sorted
        // here, so the old place has to come before the new one.
        EXPECT_EQ(recorder.damage().boxes,
                  (std::vector<PixelBox>{from, exact ? to : to.unionWith({11, 29, 37, 55})}));
        recorder.playAll();
    }
}

// A partial frame clears each box and plays, under the box's clip, only the draws reaching into
// it.
TEST_F(FrameRecorderTest, APartialFramePlaysWhatReachesIntoTheBoxes) {
    frame([&] { base(); });
    recorder.playAll();
    frame([&] {
        draw(background, 0, 0);
        draw(a, 10, 10, {0, 0, 255, 255});
        draw(b, 50, 50);
    });
    const FrameRecorder::Damage damage = recorder.damage();
    // Drops the clips logged so far, so that the count below covers playInside() alone.
    device.clips.clear();
    recorder.playInside(damage.boxes);
    ASSERT_EQ(device.fills.size(), 1u);
    // The box {9, 9, 19, 19} written as origin and size.
    EXPECT_EQ(device.fills[0], Rect(9, 9, 10, 10));
    ASSERT_EQ(device.clips.size(), 1u);
    EXPECT_EQ(device.clips[0], Rect(9, 9, 10, 10));
    // b starts at 50, outside the box that ends at 19, so it is left out. The other two keep their
    // recorded order, the background first.
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].texture, background.get());
    EXPECT_EQ(device.calls[1].texture, a.get());
    EXPECT_EQ(device.calls[1].tint, (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(device.keptFrames, 1);
    // Played, the frame is what the next one is compared with.
    frame([&] {
        draw(background, 0, 0);
        draw(a, 10, 10, {0, 0, 255, 255});
        draw(b, 50, 50);
    });
    EXPECT_TRUE(recorder.damage().boxes.empty());
}

}  // namespace
