#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

// The loading screen, the first screen of the game. It shows nothing of its own: once the engine
// has made it the running scene it loads the databases and fades to the main menu. The loading
// runs on the main thread while the screen is entered. Sound effects are decoded when first
// played: a program without sound (headless) never decodes one.
class IntroLayer : public eng::Layer {
  public:
    // A plain engine scene (no screen tag) holding a new loading screen; null on failure.
    static eng::Scene* scene();
    static IntroLayer* create();

    // The six continent databases.
    static void loadData();

    void onEnter() override;

    static constexpr float kFadeToMenuDuration = 0.1f;

  private:
    IntroLayer() = default;
    bool entered_ = false;
};
