#pragma once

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
    void removeAllTextures();
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

  private:
    std::map<std::string, Ptr<Texture>> textures_;
};

}  // namespace eng
