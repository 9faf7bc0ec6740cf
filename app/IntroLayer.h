#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

// The loading screen, the first screen of the game. It shows nothing of its own: once the engine
// has made it the running scene it loads the databases and the sound effects and fades to the
// main menu. The loading runs on the main thread while the screen is entered.
class IntroLayer : public eng::Layer {
  public:
    // A plain engine scene (no screen tag) holding a new loading screen; null on failure.
    static eng::Scene* scene();
    static IntroLayer* create();

    // The six continent databases and the seven sound effects.
    static void loadData();

    void onEnter() override;

    // The sound effects preloaded at start, in order.
    static constexpr const char* kSoundEffects[] = {
        "button.mp3", "fly.mp3", "right.mp3", "wrong.mp3", "hint.mp3", "win.mp3", "timer.mp3"};
    static constexpr float kFadeToMenuDuration = 0.1f;

  private:
    IntroLayer() = default;
    bool entered_ = false;
};
