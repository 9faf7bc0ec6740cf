/*
 * Loads picture files through the stage's render device and shares the textures by resolved path.
 * Two maps use the same keys: one holds a reference to each texture, the other the count at which
 * addImage last returned it, so whatever erases from one must erase from the other. Trimming uses
 * those counts to choose what stays.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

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
    if (auto found = textures_.find(fullPath); found != textures_.end()) {
        lastAsked_[fullPath] = ++asked_;
        return found->second;
    }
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
    textures_[fullPath] = texture;
    lastAsked_[fullPath] = ++asked_;
    // The map's reference keeps the returned raw pointer valid once the local Ptr is gone, until
    // the entry is removed.
    return texture;
}

// Does not touch the last-asked count, so looking a texture up here does not protect it from
// trimming.
Texture* TextureCache::getTextureForKey(const std::string& filename) const {
    std::string fullPath = Files::instance().fullPathForFilename(filename);
    auto found = textures_.find(fullPath);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    const std::string fullPath = Files::instance().fullPathForFilename(filename);
    textures_.erase(fullPath);
    lastAsked_.erase(fullPath);
}

void TextureCache::removeUnusedTextures() { trimUnusedTextures(0); }

void TextureCache::trimUnusedTextures(std::size_t keep) {
    std::vector<std::pair<std::uint64_t, std::string>> unused;  // (last asked, path)
    // A count of 1 means the map's own reference is the last one.
    for (const auto& [path, texture] : textures_)
        if (texture->referenceCount() == 1) unused.emplace_back(lastAsked_[path], path);
    if (unused.size() <= keep) return;
    // Newest first: with keep = 2 and counts 4, 9 and 7, the textures of 9 and 7 stay and that of
    // 4 goes.
    std::sort(unused.begin(), unused.end(), std::greater<>());
    for (std::size_t i = keep; i < unused.size(); ++i) {
        textures_.erase(unused[i].second);
        lastAsked_.erase(unused[i].second);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    lastAsked_.clear();
}

}  // namespace eng
