#pragma once

#include <functional>
#include <string>

#include "engine/scene/Scene.h"

namespace vexilla {

// A simulated full-screen advertisement for the desktop: a dark panel pushed over the game
// with a title and the seconds left, which closes itself after a moment and then tells its
// owner. While it shows, the game's scene is covered and hears no touches, as under a real ad.
class DemoAdScene : public eng::Scene {
  public:
    enum class Kind { Interstitial, RewardedVideo };

    static constexpr float kInterstitialSeconds = 2.0f;
    static constexpr float kVideoSeconds = 3.0f;

    // Null when the panel cannot be made. `onClosed` runs once, when the panel has closed.
    static DemoAdScene* create(Kind kind, std::function<void()> onClosed);
    // The title the panel shows for a kind of advertisement.
    static std::string title(Kind kind);

    [[nodiscard]] Kind getKind() const { return kind_; }
    [[nodiscard]] float getSecondsLeft() const { return secondsLeft_; }

  private:
    DemoAdScene() = default;
    bool initWithKind(Kind kind, std::function<void()> onClosed);
    void tick(float dt);
    void updateCountdown();

    Kind kind_ = Kind::Interstitial;
    std::function<void()> onClosed_;
    float secondsLeft_ = 0;
    bool closed_ = false;
};

}  // namespace vexilla
