/*
 * Readies a texture's SDL state before a draw. prepareForCopy picks the picture itself or, on the
 * software renderer, a mirrored one that mirrored() draws on first need. State changes go through
 * setBlendMode and setModulation, which compare with the values kept in the Variant, so those
 * values must always match what SDL holds.
 */
#include "engine/backend/SdlTexture.h"

#include <utility>

namespace eng {
namespace {

constexpr Color4B kNeutral{255, 255, 255, 255};

}  // namespace

SdlTexture::SdlTexture(std::shared_ptr<SdlRenderTarget> target, sdl::TexturePtr handle, int width,
                       int height, bool opaque)
    : Texture(width, height, opaque), target_(std::move(target)) {
    // The slot's default modulation is white, so the handle must arrive unmodulated, or
    // setModulation would skip a call it needs.
    variants_[0].handle = std::move(handle);
}

SdlTexture::~SdlTexture() {
    // The textures must be destroyed while their renderer still exists; target_ keeps it alive.
    for (Variant& variant : variants_) variant.handle.reset();
}

SdlTexture::Copy SdlTexture::prepareForCopy(SDL_Rect source, int flip, Color4B tint) {
    Variant* variant = &variants_[0];
    if (flip != SDL_FLIP_NONE && target_->isSoftware()) {
        // Without a mirror, source and flip stay untouched and the flip is left to SDL.
        if (Variant* mirror = mirrored(flip)) {
            // The same region, read from the mirrored picture.
            if (flip & SDL_FLIP_HORIZONTAL) source.x = pixelWidth() - source.x - source.w;
            // In a picture 100 pixels high, rows 10 to 39 land on 60 to 89 when mirrored: 100 - 10
            // - 30 = 60.
            if (flip & SDL_FLIP_VERTICAL) source.y = pixelHeight() - source.y - source.h;
            variant = mirror;
            flip = SDL_FLIP_NONE;
        }
    }
    bool blend = !isOpaque() || tint.a != 255;
    setBlendMode(*variant, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    setModulation(*variant, tint);
    return Copy{variant->handle.get(), source, flip};
}

void SdlTexture::prepareForGeometry(bool translucentVertices) {
    setBlendMode(variants_[0],
                 !isOpaque() || translucentVertices ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    setModulation(variants_[0], kNeutral);
}

SdlTexture::Variant* SdlTexture::mirrored(int flip) {
    // Horizontal is 1, vertical 2 and both together 3, so the mask keeps the index inside the four
    // slots.
    Variant& variant = variants_[static_cast<std::size_t>(flip & 3)];
    if (variant.handle) return &variant;
    SDL_Renderer* renderer = target_->renderer();
    sdl::TexturePtr mirror(SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixelWidth(), pixelHeight()));
    if (!mirror) return nullptr;
    // Drawn once into a texture of its own, with the frame's target and clip put back after.
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &clip);
    bool drawn = SDL_SetRenderTarget(renderer, mirror.get()) == 0;
    if (drawn) {
        // Pixels and alpha must reach the mirror unchanged. Using the setters keeps slot 0's
        // remembered state true for the next draw.
        setBlendMode(variants_[0], SDL_BLENDMODE_NONE);
        setModulation(variants_[0], kNeutral);
        drawn = SDL_RenderCopyEx(renderer, handle(), nullptr, nullptr, 0, nullptr,
                                 static_cast<SDL_RendererFlip>(flip)) == 0;
        SDL_RenderFlush(renderer);
    }
    SDL_SetRenderTarget(renderer, previousTarget);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    // The slot stays empty after a failure, so the next flipped copy tries again.
    if (!drawn) return nullptr;
    variant.handle = std::move(mirror);
    // No draw asks for this mode, so the mirror's first setBlendMode reaches SDL.
    variant.blendMode = SDL_BLENDMODE_INVALID;
    variant.modulation = kNeutral;
    return &variant;
}

void SdlTexture::setBlendMode(Variant& variant, SDL_BlendMode mode) {
    if (mode == variant.blendMode) return;
    SDL_SetTextureBlendMode(variant.handle.get(), mode);
    variant.blendMode = mode;
}

void SdlTexture::setModulation(Variant& variant, Color4B modulation) {
    Color4B& current = variant.modulation;
    if (modulation.r != current.r || modulation.g != current.g || modulation.b != current.b)
        SDL_SetTextureColorMod(variant.handle.get(), modulation.r, modulation.g, modulation.b);
    if (modulation.a != current.a) SDL_SetTextureAlphaMod(variant.handle.get(), modulation.a);
    current = modulation;
}

}  // namespace eng
