/*
 * Moves pictures between files or memory and the engine's RGBA image. Loading opens an SDL stream,
 * lets SDL_image decode it to whatever format the picture has, converts that to four bytes a pixel
 * and copies the rows into an `Image`; `loadSurface` stops after the decoding, so its caller gets
 * the picture's own format. Each stage passes failure on as a null surface or an empty image, with
 * the message printed where the failure is noticed.
 */
#include "engine/backend/ImageFiles.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "engine/backend/ImageSurface.h"
#include "engine/backend/SdlHandles.h"

namespace eng {
namespace {

Image imageFromSurface(SDL_Surface* decoded) {
    sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Rows are copied one by one because SDL may pad them: `pitch` is the distance between source
    // rows and can exceed the width times four.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), source + static_cast<std::size_t>(y) * rgba->pitch,
                    rowBytes);
    return image;
}

sdl::SurfacePtr surfaceFrom(SDL_RWops* stream, const std::string& name) {
    if (!stream) {
        std::fprintf(stderr, "picture: cannot open %s: %s\n", name.c_str(), SDL_GetError());
        return nullptr;
    }
    // The 1 hands the stream to SDL_image, which closes it even when decoding fails, so it must
    // not be closed again here.
    sdl::SurfacePtr decoded(IMG_Load_RW(stream, 1));
    if (!decoded)
        std::fprintf(stderr, "picture: cannot decode %s: %s\n", name.c_str(), IMG_GetError());
    return decoded;
}

Image decodeFrom(SDL_RWops* stream, const std::string& name) {
    sdl::SurfacePtr decoded = surfaceFrom(stream, name);
    if (!decoded) return {};
    Image image = imageFromSurface(decoded.get());
    if (image.empty()) std::fprintf(stderr, "picture: cannot convert %s\n", name.c_str());
    return image;
}

}  // namespace

sdl::SurfacePtr loadSurface(const std::string& path) {
    return surfaceFrom(SDL_RWFromFile(path.c_str(), "rb"), path);
}

Image loadImage(const std::string& path) {
    return decodeFrom(SDL_RWFromFile(path.c_str(), "rb"), path);
}

Image decodeImage(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    if (bytes.empty()) {
        std::fprintf(stderr, "picture: %s is empty\n", name.c_str());
        return {};
    }
    // The stream reads straight from `bytes` without a copy; the decoding is finished before this
    // returns, so the vector need not outlive the call.
    return decodeFrom(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), name);
}

bool savePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        std::fprintf(stderr, "picture: nothing to write to %s\n", path.c_str());
        return false;
    }
    // IMG_SavePNG only reads the pixels; the surface merely borrows them.
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        std::fprintf(stderr, "picture: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
