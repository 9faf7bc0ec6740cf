#pragma once

#include <string>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace eng {

// A vertex in frame pixels (origin top left, y downwards) with a tint and texture coordinates
// in [0, 1].
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

// The contract every rendering backend implements; the scene graph never sees the backend's
// types. Coordinates here are frame pixels with y downwards: the stage converts from design
// points. A tint of opaque white is neutral; backends set colour and alpha modulation only when
// it is not, and draw opaque textures without blending.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // Frame size in pixels.
    [[nodiscard]] virtual int frameWidth() const = 0;
    [[nodiscard]] virtual int frameHeight() const = 0;

    // The device whose textures this one hands out (itself, unless it stands in for another).
    [[nodiscard]] virtual const RenderDevice& textureOwner() const { return *this; }
    // Null when the picture cannot be uploaded.
    virtual Ptr<Texture> createTexture(const Image& image) = 0;
    // Decodes a picture file (PNG or JPEG); null with a message on stderr when it cannot.
    virtual Ptr<Texture> loadTexture(const std::string& fullPath) = 0;

    virtual void beginFrame(Color4B clearColor) = 0;
    // Shows the frame (windowed) or leaves it in memory (headless).
    virtual void endFrame() = 0;
    // Whether the pixels of the frame ended last are still there when the next one begins, so
    // that a frame may redraw only part of them: then beginKeptFrame starts a frame on them
    // (no clip, nothing cleared) and fillPixels sets a box of whole pixels to one colour, alpha
    // included, without blending.
    [[nodiscard]] virtual bool keepsFrame() const { return false; }
    virtual void beginKeptFrame() {}
    virtual void fillPixels(const Rect& /*pixelBox*/, Color4B /*color*/) {}
    // Whether every draw cut by a clip sets the pixels inside the clip exactly as it would uncut
    // (a scissor test). When not, only plain copies of pictures and solid rectangles are assumed
    // to: a scaled picture may be sampled differently when cut.
    [[nodiscard]] virtual bool clipsExactly() const { return false; }

    // A textured quad: `source` in texture pixels (origin at the picture's top left), `corners` in
    // frame pixels in the order bottom-left, bottom-right, top-right, top-left of the picture.
    // Axis-aligned quads take the backend's fast path.
    virtual void drawQuad(const Texture* texture, const Rect& source, const Vec2 corners[4],
                          Color4B tint) = 0;
    // Triangles (count a multiple of 3); texture may be null for solid colours.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int count) = 0;

    // Clip rectangles in frame pixels; nested ones intersect.
    virtual void pushClip(const Rect& pixelRect) = 0;
    virtual void popClip() = 0;

    // The current frame's pixels.
    [[nodiscard]] virtual Image readPixels() = 0;
};

}  // namespace eng
