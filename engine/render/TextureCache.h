#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Ptr.h"
#include "engine/render/Texture.h"

namespace eng {

class RenderDevice;

// Textures of picture files, loaded once through the search paths and the stage's device and
// kept by full path, so that two names of one file share a texture.
class TextureCache {
  public:
    // The texture of a picture, or null with a line on stderr when the file cannot be found or
    // decoded, or no device is set.
    Texture* addImage(const std::string& filename);
    [[nodiscard]] Texture* getTextureForKey(const std::string& filename) const;
    void removeTextureForKey(const std::string& filename);
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    // Drops the textures nothing else holds but the `keep` most recently asked for: pictures of a
    // screen that was left go (a game's flags), a few stay for the screens that come back.
    void trimUnusedTextures(std::size_t keep);
    void removeAllTextures();
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

  private:
    std::map<std::string, Ptr<Texture>> textures_;
    // When each texture was last asked for, by addImage's count.
    std::map<std::string, std::uint64_t> lastAsked_;
    std::uint64_t asked_ = 0;
};

}  // namespace eng
