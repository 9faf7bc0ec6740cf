#pragma once

#include <array>
#include <memory>

#include "engine/backend/SdlHandles.h"
#include "engine/backend/SdlRenderTarget.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace eng {

// A texture of the SDL renderer. It remembers the blend mode and modulation last set so that a
// draw changes SDL's state only when it differs: the software renderer takes its fast copy only
// when no modulation is set and blending is off. On the software renderer a flipped copy is
// several times slower than a plain one, so mirrored pictures are made once and copied plainly.
class SdlTexture : public Texture {
  public:
    SdlTexture(std::shared_ptr<SdlRenderTarget> target, sdl::TexturePtr handle, int width,
               int height, bool opaque);
    ~SdlTexture() override;

    [[nodiscard]] SDL_Texture* handle() const { return variants_[0].handle.get(); }
    // A copy of `source` (texture pixels) with `flip` (SDL_RendererFlip bits) and `tint`: sets
    // modulation only for a non-neutral tint and blending only for translucent pictures or
    // tints, and answers the texture, source and remaining flip to hand to SDL.
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect source;
        int flip;
    };
    Copy prepareForCopy(SDL_Rect source, int flip, Color4B tint);
    // Neutral texture state for geometry, whose vertices carry the tint.
    void prepareForGeometry(bool translucentVertices);

  private:
    struct Variant {
        sdl::TexturePtr handle;
        SDL_BlendMode blendMode = SDL_BLENDMODE_INVALID;
        Color4B modulation{255, 255, 255, 255};
    };

    static void setBlendMode(Variant& variant, SDL_BlendMode mode);
    static void setModulation(Variant& variant, Color4B modulation);
    // The picture mirrored by `flip`, made on first use; null when it cannot be made.
    Variant* mirrored(int flip);

    std::shared_ptr<SdlRenderTarget> target_;
    // Indexed by the flip bits: 0 is the picture itself.
    std::array<Variant, 4> variants_;
};

}  // namespace eng
