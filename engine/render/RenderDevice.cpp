/*
 * Bakes a colour into a copy of the picture before uploading it, leaving alpha alone; a channel of
 * 200 tinted by 128 becomes 100, and white skips the copy.
 */
#include "engine/render/RenderDevice.h"

namespace eng {

Ptr<Texture> RenderDevice::createTintedTexture(const Image& image, Color3B colour) {
    if (colour == Color3B::WHITE) return createTexture(image);
    Image tinted = image;
    const unsigned factors[3] = {colour.r, colour.g, colour.b};
    for (std::size_t i = 0; i < tinted.pixels.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            tinted.pixels[i + c] = static_cast<std::uint8_t>(tinted.pixels[i + c] * factors[c] / 255);
    return createTexture(tinted);
}

}  // namespace eng
