#include "engine/backend/SdlTexture.h"

#include <utility>

namespace eng {

SdlTexture::SdlTexture(std::shared_ptr<SdlRenderTarget> target, sdl::TexturePtr handle,
                       int width, int height, bool opaque)
    : Texture(width, height, opaque), target_(std::move(target)), handle_(std::move(handle)) {}

SdlTexture::~SdlTexture() {
    // The texture must be destroyed while its renderer still exists; target_ keeps it alive.
    handle_.reset();
}

void SdlTexture::prepareForCopy(Color4B tint) {
    bool blend = !isOpaque() || tint.a != 255;
    setBlendMode(blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    setModulation(tint);
}

void SdlTexture::prepareForGeometry(bool translucentVertices) {
    setBlendMode(!isOpaque() || translucentVertices ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    setModulation(Color4B(255, 255, 255, 255));
}

void SdlTexture::setBlendMode(SDL_BlendMode mode) {
    if (mode == blendMode_) return;
    SDL_SetTextureBlendMode(handle(), mode);
    blendMode_ = mode;
}

void SdlTexture::setModulation(Color4B modulation) {
    if (modulation.r != modulation_.r || modulation.g != modulation_.g ||
        modulation.b != modulation_.b)
        SDL_SetTextureColorMod(handle(), modulation.r, modulation.g, modulation.b);
    if (modulation.a != modulation_.a) SDL_SetTextureAlphaMod(handle(), modulation.a);
    modulation_ = modulation;
}

}  // namespace eng
