#pragma once

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Stage.h"
#include "engine/support/StageFixture.h"
#include "engine/widgets/Widget.h"

namespace eng::test {

// A stage fixture with a running scene and touch helpers for the widget tests. Frames are
// 1/60 s; a gesture ticks one frame between its moves so that fling speeds are real.
class WidgetFixture : public StageFixture {
  protected:
    static constexpr float kFrame = 1 / 60.0f;

    void SetUp() override {
        StageFixture::SetUp();
        scene = runNewScene();
    }

    static EventDispatcher& dispatcher() { return *Stage::instance().getEventDispatcher(); }
    static void press(const Vec2& at) { dispatcher().dispatchTouchBegan(1, at); }
    static void moveTo(const Vec2& at) { dispatcher().dispatchTouchMoved(1, at); }
    static void lift(const Vec2& at) { dispatcher().dispatchTouchEnded(1, at); }
    static void tap(const Vec2& at) {
        press(at);
        lift(at);
    }
    // Presses at `from`, moves to `to` in `steps` even moves a frame apart, and lifts there.
    static void drag(const Vec2& from, const Vec2& to, int steps = 10, bool release = true) {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            tick(kFrame);
            moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        if (release) lift(to);
    }
    // Runs `seconds` of frames.
    static void run(float seconds) { tick(kFrame, static_cast<int>(seconds / kFrame + 0.5f)); }

    // Records a widget's touch callbacks as "BEGAN", "MOVED", "ENDED", "CANCELED" (with a prefix).
    static void recordTouches(Widget* widget, std::vector<std::string>* log,
                              const std::string& prefix = "") {
        widget->addTouchEventListener([log, prefix](Object*, Widget::TouchEventType type) {
            static const char* const names[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
            log->push_back(prefix + names[static_cast<int>(type)]);
        });
    }

    // The red of every solid rectangle (six vertices, no texture) drawn inside one clip in the
    // last frame, in drawing order: tests give rows and layers their index as their red.
    [[nodiscard]] std::vector<int> redsOfClippedRects() const {
        std::vector<int> reds;
        for (const auto& call : device.calls)
            if (call.kind == RecordingRenderDevice::Call::Kind::Triangles &&
                call.texture == nullptr && call.clipDepth == 1 && call.vertices.size() == 6)
                reds.push_back(call.vertices[0].color.r);
        return reds;
    }

    Scene* scene = nullptr;
};

}  // namespace eng::test
