/*
 * Maps resolved full paths to textures and loads a picture on its first request. Lookups and
 * removals resolve the name in the same way, so they reach the entry whichever name was used to
 * load it. The map holds a reference to each texture, and the plain pointers handed out add none
 * of their own.
 */
#include "engine/render/TextureCache.h"

#include <cstdio>

#include "engine/render/RenderDevice.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"

namespace eng {

Texture* TextureCache::addImage(const std::string& filename) {
    std::string fullPath = Files::instance().fullPathForFilename(filename);
    if (fullPath.empty()) {
        std::fprintf(stderr, "TextureCache: picture not found: %s\n", filename.c_str());
        return nullptr;
    }
    if (auto found = textures_.find(fullPath); found != textures_.end()) return found->second;
    RenderDevice* device = Stage::instance().getRenderDevice();
    if (!device) {
        std::fprintf(stderr, "TextureCache: no render device to load %s\n", filename.c_str());
        return nullptr;
    }
    Ptr<Texture> texture = device->loadTexture(fullPath);
    if (!texture) {
        std::fprintf(stderr, "TextureCache: cannot decode picture %s\n", fullPath.c_str());
        return nullptr;
    }
    // Only successes are stored, so a picture that failed to load is tried again on the next
    // request.
    textures_[fullPath] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& filename) const {
    std::string fullPath = Files::instance().fullPathForFilename(filename);
    auto found = textures_.find(fullPath);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    textures_.erase(Files::instance().fullPathForFilename(filename));
}

void TextureCache::removeUnusedTextures() {
    // A count of one means that the map's own reference is the last.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace eng
