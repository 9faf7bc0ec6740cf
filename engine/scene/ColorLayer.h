#pragma once

#include "engine/scene/Scene.h"

namespace eng {

// A solid rectangle of colour over its content size (the design size unless told otherwise).
class ColorLayer : public Layer {
  public:
    // A width or height of 0 means the design resolution's.
    static ColorLayer* create(const Color4B& color, float width = 0, float height = 0);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(RenderContext& context, const AffineTransform& transform) override;
};

}  // namespace eng
