#pragma once

#include "engine/core/Object.h"

namespace eng {

// A picture uploaded to the render device. Created only by a RenderDevice; the backend keeps its
// own handle in a subclass.
class Texture : public Object {
  public:
    Texture(int pixelWidth, int pixelHeight, bool opaque)
        : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), opaque_(opaque) {}

    [[nodiscard]] int pixelWidth() const { return pixelWidth_; }
    [[nodiscard]] int pixelHeight() const { return pixelHeight_; }
    // Every pixel is fully opaque: the device may draw it without blending.
    [[nodiscard]] bool isOpaque() const { return opaque_; }

  private:
    int pixelWidth_;
    int pixelHeight_;
    bool opaque_;
};

}  // namespace eng
