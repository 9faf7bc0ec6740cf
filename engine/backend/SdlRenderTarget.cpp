#include "engine/backend/SdlRenderTarget.h"

#include <cstdio>

namespace eng {

std::shared_ptr<SdlRenderTarget> SdlRenderTarget::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::shared_ptr<SdlRenderTarget> target(new SdlRenderTarget());
    // ARGB8888 is what textures are created in, so that opaque copies are plain row copies.
    target->surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target->surface_) {
        std::fprintf(stderr, "render: cannot create a %dx%d frame: %s\n", width, height,
                     SDL_GetError());
        return nullptr;
    }
    target->renderer_.reset(SDL_CreateSoftwareRenderer(target->surface_.get()));
    if (!target->renderer_) {
        std::fprintf(stderr, "render: cannot create the software renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(target->renderer(), SDL_BLENDMODE_BLEND);
    return target;
}

std::shared_ptr<SdlRenderTarget> SdlRenderTarget::createWindowed(const std::string& title,
                                                                 int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "render: no video: %s\n", SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<SdlRenderTarget> target(new SdlRenderTarget());
    target->ownsVideo_ = true;
    target->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, width, height,
                                           SDL_WINDOW_SHOWN));
    if (!target->window_) {
        std::fprintf(stderr, "render: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    target->renderer_.reset(SDL_CreateRenderer(
        target->window(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!target->renderer_)
        target->renderer_.reset(SDL_CreateRenderer(target->window(), -1, SDL_RENDERER_SOFTWARE));
    if (!target->renderer_) {
        std::fprintf(stderr, "render: cannot create a renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(target->renderer(), SDL_BLENDMODE_BLEND);
    target->noteRendererKind();
    return target;
}

void SdlRenderTarget::noteRendererKind() {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer(), &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderTarget::~SdlRenderTarget() {
    // The renderer goes before what it draws into.
    renderer_.reset();
    surface_.reset();
    window_.reset();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlRenderTarget::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    return w;
}

int SdlRenderTarget::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    return h;
}

}  // namespace eng
