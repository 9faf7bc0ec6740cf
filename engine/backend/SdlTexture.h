#pragma once

#include <memory>

#include "engine/backend/SdlHandles.h"
#include "engine/backend/SdlRenderTarget.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace eng {

// A texture of the SDL renderer. It remembers the blend mode and modulation last set so that a
// draw changes SDL's state only when it differs: the software renderer takes its fast copy only
// when no modulation is set and blending is off.
class SdlTexture : public Texture {
public:
    SdlTexture(std::shared_ptr<SdlRenderTarget> target, sdl::TexturePtr handle, int width,
               int height, bool opaque);
    ~SdlTexture() override;

    [[nodiscard]] SDL_Texture* handle() const { return handle_.get(); }
    // Sets modulation from the tint (neutral for opaque white) and blending off for opaque
    // pictures drawn without translucency.
    void prepareForCopy(Color4B tint);
    // Neutral texture state for geometry, whose vertices carry the tint.
    void prepareForGeometry(bool translucentVertices);

private:
    void setBlendMode(SDL_BlendMode mode);
    void setModulation(Color4B modulation);

    std::shared_ptr<SdlRenderTarget> target_;
    sdl::TexturePtr handle_;
    SDL_BlendMode blendMode_ = SDL_BLENDMODE_INVALID;
    Color4B modulation_{255, 255, 255, 255};
};

}  // namespace eng
