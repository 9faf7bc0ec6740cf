#pragma once

#include <memory>
#include <string>

#include "engine/backend/SdlHandles.h"

namespace eng {

// What an SDL renderer draws into: a window, or a memory surface for headless runs. Shared by
// the device and every texture it made, so that a texture outliving the device is still freed
// before its renderer.
class SdlRenderTarget {
  public:
    // A software renderer into a memory surface; needs no video subsystem. Null on failure.
    static std::shared_ptr<SdlRenderTarget> createHeadless(int width, int height);
    // A resizable window with an accelerated renderer when there is one, the software renderer
    // otherwise. Null, with the reason in `failure`, when no window can be opened: also when the
    // only video driver SDL finds draws into memory (offscreen, dummy), since nobody would see it.
    static std::shared_ptr<SdlRenderTarget> createWindowed(const std::string& title, int width,
                                                           int height, std::string& failure);
    // Starts SDL's video on a driver that shows something (see createWindowed); false with the
    // reason. Each success is balanced by SDL_QuitSubSystem(SDL_INIT_VIDEO).
    static bool initVideo(std::string& failure);
    ~SdlRenderTarget();
    SdlRenderTarget(const SdlRenderTarget&) = delete;
    SdlRenderTarget& operator=(const SdlRenderTarget&) = delete;

    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_.get(); }
    [[nodiscard]] SDL_Window* window() const { return window_.get(); }
    [[nodiscard]] bool isHeadless() const { return !window_; }
    // The memory surface headless (ARGB8888), null in a window.
    [[nodiscard]] SDL_Surface* surface() const { return surface_.get(); }
    // SDL's software renderer (headless always; windowed when nothing faster exists).
    [[nodiscard]] bool isSoftware() const { return software_; }
    // Output size in pixels.
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;

  private:
    SdlRenderTarget() = default;

    void noteRendererKind();

    bool ownsVideo_ = false;
    bool software_ = true;
    sdl::WindowPtr window_;
    sdl::SurfacePtr surface_;
    sdl::RendererPtr renderer_;
};

}  // namespace eng
