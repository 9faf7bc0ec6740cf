#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class SdlRenderTarget;
class SdlTexture;

// The render device on SDL_Renderer: a window (accelerated when possible) or a memory frame
// drawn by SDL's software renderer for headless runs, tests and benchmarks.
//
// Conventions: texture source rectangles have their origin at the picture's top left corner
// (texture rows from the top); clip rectangles are frame pixels with the origin at the top left
// of the region (y downwards), like every coordinate the device receives.
class SdlRenderDevice : public RenderDevice {
  public:
    // Null when the frame cannot be created.
    static std::unique_ptr<SdlRenderDevice> createHeadless(int width, int height);
    // A resizable window; null, with the reason in `failure`, when no display can be opened.
    static std::unique_ptr<SdlRenderDevice> createWindowed(const std::string& title, int width,
                                                           int height, std::string& failure);

    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    [[nodiscard]] int frameWidth() const override;
    [[nodiscard]] int frameHeight() const override;
    [[nodiscard]] bool isHeadless() const;

    // The window's icon (straight RGBA); nothing headless.
    void setWindowIcon(const Image& icon);
    // Fullscreen on the desktop's resolution, or back to the window; nothing headless.
    void setFullscreen(bool on);
    [[nodiscard]] bool isFullscreen() const;

    Ptr<Texture> createTexture(const Image& image) override;
    Ptr<Texture> loadTexture(const std::string& fullPath) override;

    void beginFrame(Color4B clearColor) override;
    void endFrame() override;
    // Headless, the memory frame keeps its pixels; a window draws into a frame texture of its
    // size that is copied to the window at the end of each frame (a window's own picture is
    // undefined after it is shown).
    [[nodiscard]] bool keepsFrame() const override;
    void beginKeptFrame() override;
    void fillPixels(const Rect& pixelBox, Color4B color) override;
    // The accelerated renderers clip with a scissor; the software one cuts scaled copies and
    // triangles before it samples them.
    [[nodiscard]] bool clipsExactly() const override;
    void drawQuad(const Texture* texture, const Rect& source, const Vec2 corners[4],
                  Color4B tint) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int count) override;
    void pushClip(const Rect& pixelRect) override;
    void popClip() override;
    [[nodiscard]] Image readPixels() override;

  private:
    explicit SdlRenderDevice(std::shared_ptr<SdlRenderTarget> target);
    [[nodiscard]] SDL_Renderer* renderer() const;
    // A static texture of ARGB8888 pixels (`pitch` bytes a row); null, said on stderr, when SDL
    // cannot make one.
    Ptr<Texture> textureFromArgb(const void* pixels, int pitch, int width, int height, bool opaque);
    void copyAxisAligned(SdlTexture* texture, const Rect& source, const Vec2 corners[4],
                         Color4B tint);
    void drawQuadGeometry(SdlTexture* texture, const Rect& source, const Vec2 corners[4],
                          Color4B tint);
    void applyClip();
    // Headless: blends `color` over `rect` (frame pixels) under the current clip straight into
    // the memory frame, pixel for pixel as the renderer would; false where it cannot (a window).
    bool blendFillInMemory(const SDL_Rect& rect, Color4B color);
    // Windowed: draws go to the frame texture, made again when the window's size changed.
    void targetFrameTexture();

    std::shared_ptr<SdlRenderTarget> target_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertexScratch_;
    // Owned; destroyed with the device, before the renderer.
    SDL_Texture* frameTexture_ = nullptr;
    int frameTextureWidth_ = 0, frameTextureHeight_ = 0;
    bool frameTextureFailed_ = false;
    // A frame has ended and its pixels are still there.
    bool kept_ = false;
};

}  // namespace eng
