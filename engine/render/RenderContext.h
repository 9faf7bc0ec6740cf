#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/RenderDevice.h"

namespace eng {

// What a node's draw receives: the device, the transform from design points (y up) to frame
// pixels (y down) of the stage's resolution policy, and an opacity that multiplies everything
// drawn (transitions use it). Nodes pass geometry in their own space with their node-to-world
// transform; the context maps it to pixels.
class RenderContext {
  public:
    RenderContext(RenderDevice& device, const AffineTransform& designToFrame);

    [[nodiscard]] RenderDevice& device() const { return device_; }
    [[nodiscard]] const AffineTransform& designToFrame() const { return designToFrame_; }
    // Frame pixels per design point.
    [[nodiscard]] float pixelScale() const { return pixelScale_; }
    [[nodiscard]] Vec2 toFrame(const Vec2& worldPoint) const {
        return designToFrame_.apply(worldPoint);
    }

    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    [[nodiscard]] std::uint8_t opacity() const { return opacity_; }
    // A node's displayed colour and opacity with the context's opacity applied, for drawQuad.
    [[nodiscard]] Color4B tint(const Color3B& color, std::uint8_t opacity) const;
    [[nodiscard]] Color4B tint(const Color4B& color) const;

    // A picture region (`source` in texture pixels) drawn over `nodeRect` of a node's space.
    // Flipping swaps the picture's corners.
    void drawQuad(const Texture* texture, const Rect& source, const Rect& nodeRect,
                  const AffineTransform& nodeToWorld, Color4B tint, bool flipX = false,
                  bool flipY = false);
    // Triangles whose positions are in a node's space; their colours' alpha is multiplied by
    // the context's opacity (pass plain colours, not tint() results).
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count,
                       const AffineTransform& nodeToWorld);

    // A solid rectangle of a node's space in one colour, faded like drawTriangles.
    void fillRect(const Rect& nodeRect, const AffineTransform& nodeToWorld, Color4B color);

    // A clip rectangle in world design points; nested clips intersect.
    void pushClip(const Rect& worldRect);
    // Clips to the screen box of a rectangle of a node's space.
    void pushClip(const Rect& nodeRect, const AffineTransform& nodeToWorld);
    void popClip();
    // The pixel rectangle of a world design rectangle.
    [[nodiscard]] Rect toFrameRect(const Rect& worldRect) const;
    // How many pictures and triangle runs went to the device so far: 0 while only the clear
    // colour shows.
    [[nodiscard]] std::uint64_t drawCount() const { return draws_; }

  private:
    RenderDevice& device_;
    AffineTransform designToFrame_;
    float pixelScale_ = 1;
    std::uint8_t opacity_ = 255;
    std::uint64_t draws_ = 0;
    std::vector<Vertex> scratch_;
};

}  // namespace eng
