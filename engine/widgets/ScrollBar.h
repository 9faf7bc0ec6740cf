#pragma once

#include <cstdint>

#include "engine/scene/DrawNode.h"

namespace eng {

// The thin bar a scroll view shows along one edge while its content moves. Its length is the
// visible share of the content (shorter while the content is pulled past an end, down to three
// widths); it sits `marginFromBoundary` from the view's right (vertical bar) or bottom
// (horizontal bar) edge and keeps `marginForLength` from the corners; with auto-hide it fades
// out over the auto-hide time after the last movement (never while a finger holds the view).
class ScrollBar : public DrawNode {
  public:
    enum class Axis { Vertical, Horizontal };

    static ScrollBar* create(Axis axis);
    bool initWithAxis(Axis axis);

    void setBarWidth(float width);
    [[nodiscard]] float getBarWidth() const { return width_; }
    void setBarColor(const Color3B& color);
    [[nodiscard]] const Color3B& getBarColor() const { return color_; }
    // The opacity of the bar while it is shown.
    void setBarOpacity(std::uint8_t opacity);
    [[nodiscard]] std::uint8_t getBarOpacity() const { return barOpacity_; }
    // x: gap to the view's edge, y: gap kept at both ends of the track.
    void setPositionFromCorner(const Vec2& position);
    [[nodiscard]] Vec2 getPositionFromCorner() const {
        return {marginFromBoundary_, marginForLength_};
    }
    void setAutoHideEnabled(bool enabled);
    [[nodiscard]] bool isAutoHideEnabled() const { return autoHide_; }
    void setAutoHideTime(float seconds);
    [[nodiscard]] float getAutoHideTime() const { return autoHideTime_; }

    // Places the bar for a view of `viewSize` whose content is `contentLength` long along the
    // bar's axis, scrolled `travel` of the way (0: top or left end shown, 1: the other end),
    // pulled `overscroll` points past an end.
    void layout(const Size& viewSize, float contentLength, float travel, float overscroll);
    // The content moved: the bar shows at full opacity and its hide timer starts again.
    void onScrolled();
    void setTouching(bool touching) { touching_ = touching; }
    // Advances the fade.
    void tick(float dt);
    // Counting down to hide or fading out: it needs ticks.
    [[nodiscard]] bool isFading() const { return autoHide_ && !touching_ && remaining_ > 0; }

    // The length of the bar's body as last laid out (0 when there is nothing to scroll).
    [[nodiscard]] float getBarLength() const { return length_; }

  private:
    ScrollBar() = default;
    void redraw();
    void applyOpacity();

    Axis axis_ = Axis::Vertical;
    float width_ = 4;
    Color3B color_{52, 65, 87};
    std::uint8_t barOpacity_ = 100;
    float marginFromBoundary_ = 4;
    float marginForLength_ = 4;
    bool autoHide_ = true;
    float autoHideTime_ = 0.2f;
    float remaining_ = 0;  // seconds until the bar is gone
    bool touching_ = false;
    bool needed_ = false;  // there is more content than view
    float length_ = 0;
};

}  // namespace eng
