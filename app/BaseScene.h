#pragma once

#include "app/LayerTag.h"
#include "engine/scene/Scene.h"

// A full screen of the game: an engine scene that knows which screen it is.
class BaseScene : public eng::Scene {
  public:
    // A new scene carrying `tag`, autoreleased; null when it cannot be made.
    static BaseScene* createWithTag(LayerTag tag);

    LayerTag tag = LayerTag::NoLayer;

  protected:
    BaseScene() = default;
};
