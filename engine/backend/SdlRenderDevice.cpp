#include "engine/backend/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "engine/backend/ImageFiles.h"
#include "engine/backend/ImageSurface.h"
#include "engine/backend/SdlRenderTarget.h"
#include "engine/backend/SdlTexture.h"

namespace eng {
namespace {

// In frame pixels: edges at 119.9999 and 120 count as one line despite float rounding.
constexpr float kAlignmentTolerance = 0.01f;

bool nearlyEqual(float a, float b) { return std::fabs(a - b) <= kAlignmentTolerance; }

// Corners are bottom-left, bottom-right, top-right, top-left of the picture. The quad is
// axis-aligned when the picture's bottom and top edges are horizontal and its sides vertical.
bool isAxisAligned(const Vec2 c[4]) {
    // Mirrored and half-turned pictures pass as well; a quarter turn fails because its bottom edge
    // is vertical. The last two tests turn away quads without width or height.
    return nearlyEqual(c[0].y, c[1].y) && nearlyEqual(c[2].y, c[3].y) &&
           nearlyEqual(c[0].x, c[3].x) && nearlyEqual(c[1].x, c[2].x) &&
           !nearlyEqual(c[0].x, c[1].x) && !nearlyEqual(c[0].y, c[3].y);
}

SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// True when every ARGB8888 pixel (`pitch` bytes a row) has full alpha.
bool isOpaqueArgb(const void* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(pixels) +
            static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch));
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

SDL_Rect toSdlRect(const Rect& r) {
    // The edges are rounded, not the size, so neighbours stay joined: x from 10.4 to 20.6 becomes
    // 10 to 21, and a rectangle starting at 20.6 starts at 21 too. An inverted rectangle gets size
    // 0.
    int x0 = static_cast<int>(std::lround(r.minX()));
    int y0 = static_cast<int>(std::lround(r.minY()));
    int x1 = static_cast<int>(std::lround(r.maxX()));
    int y1 = static_cast<int>(std::lround(r.maxY()));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// The factories call this only with a target that was created, so target_ is never null and the
// methods use it unchecked.
SdlRenderDevice::SdlRenderDevice(std::shared_ptr<SdlRenderTarget> target)
    : target_(std::move(target)) {}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createHeadless(int width, int height) {
    auto target = SdlRenderTarget::createHeadless(width, height);
    if (!target) return nullptr;
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(std::move(target)));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createWindowed(const std::string& title,
                                                                 int width, int height,
                                                                 std::string& failure) {
    auto target = SdlRenderTarget::createWindowed(title, width, height, failure);
    if (!target) return nullptr;
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(std::move(target)));
}

SdlRenderDevice::~SdlRenderDevice() {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
}

SDL_Renderer* SdlRenderDevice::renderer() const { return target_->renderer(); }
bool SdlRenderDevice::isHeadless() const { return target_->isHeadless(); }
int SdlRenderDevice::frameWidth() const { return target_->width(); }

void SdlRenderDevice::setWindowIcon(const Image& icon) {
    if (!target_->window() || icon.empty()) return;
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_RGBA32));
    if (surface) SDL_SetWindowIcon(target_->window(), surface.get());
}

void SdlRenderDevice::setFullscreen(bool on) {
    if (!target_->window()) return;
    SDL_SetWindowFullscreen(target_->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlRenderDevice::isFullscreen() const {
    // The desktop flag contains the plain fullscreen bit, so either kind of fullscreen answers
    // true.
    return target_->window() &&
           (SDL_GetWindowFlags(target_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}
int SdlRenderDevice::frameHeight() const { return target_->height(); }

Ptr<Texture> SdlRenderDevice::textureFromArgb(const void* pixels, int pitch, int width, int height,
                                              bool opaque) {
    sdl::TexturePtr handle(SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height));
    if (!handle) {
        std::fprintf(stderr, "render: cannot create a %dx%d texture: %s\n", width, height,
                     SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(handle.get(), nullptr, pixels, pitch);
    Ptr<Texture> texture(new SdlTexture(target_, std::move(handle), width, height, opaque));
    texture->release();  // the Ptr holds the only reference
    return texture;
}

Ptr<Texture> SdlRenderDevice::createTexture(const Image& image) {
    if (image.empty()) return nullptr;
    // Written whole by the conversion: no need to clear it first.
    const std::unique_ptr<std::uint8_t[]> argb(new std::uint8_t[image.pixels.size()]);
    const int pitch = image.width * 4;
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), pitch,
                      SDL_PIXELFORMAT_ARGB8888, argb.get(), pitch);
    return textureFromArgb(argb.get(), pitch, image.width, image.height, image.isOpaque());
}

// A picture file goes from SDL's decoding to the texture's format in one conversion, without the
// straight-RGBA copy `loadImage` makes (a full-screen background is 3.7 MB a copy).
Ptr<Texture> SdlRenderDevice::loadTexture(const std::string& fullPath) {
    sdl::SurfacePtr decoded = loadSurface(fullPath);
    if (!decoded || decoded->w <= 0 || decoded->h <= 0) return nullptr;
    const int width = decoded->w, height = decoded->h;
    // Without a palette (whose entries may be transparent) or a colour key the pixels convert on
    // their own; without an alpha channel too, every pixel is opaque.
    const SDL_PixelFormat* format = decoded->format;
    const bool plain = format->palette == nullptr && SDL_HasColorKey(decoded.get()) == SDL_FALSE &&
                       !SDL_MUSTLOCK(decoded.get());
    const bool surelyOpaque = plain && format->Amask == 0;
    // The software renderer's textures are memory surfaces: a streaming one is converted into
    // where it lies, without a converted copy first (for the background 3.7 MB less to clear, fill
    // and fault in: half the time of the texture).
    if (plain && target_->isSoftware()) {
        sdl::TexturePtr handle(SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, width, height));
        void* pixels = nullptr;
        int pitch = 0;
        if (handle && SDL_LockTexture(handle.get(), nullptr, &pixels, &pitch) == 0) {
            const bool converted =
                SDL_ConvertPixels(width, height, format->format, decoded->pixels, decoded->pitch,
                                  SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
            const bool opaque = surelyOpaque || isOpaqueArgb(pixels, pitch, width, height);
            SDL_UnlockTexture(handle.get());
            if (converted) {
                Ptr<Texture> texture(
                    new SdlTexture(target_, std::move(handle), width, height, opaque));
                texture->release();  // the Ptr holds the only reference
                return texture;
            }
        }
    }
    sdl::SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) {
        std::fprintf(stderr, "picture: cannot convert %s\n", fullPath.c_str());
        return nullptr;
    }
    decoded.reset();
    const bool opaque = surelyOpaque || isOpaqueArgb(argb->pixels, argb->pitch, width, height);
    return textureFromArgb(argb->pixels, argb->pitch, width, height, opaque);
}

void SdlRenderDevice::targetFrameTexture() {
    if (target_->isHeadless() || frameTextureFailed_) return;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer(), &width, &height);
    if (!frameTexture_ || width != frameTextureWidth_ || height != frameTextureHeight_) {
        kept_ = false;
        if (frameTexture_) SDL_DestroyTexture(frameTexture_);
        frameTexture_ = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
        if (!frameTexture_) {
            // Drawn straight into the window then, whole every frame.
            frameTextureFailed_ = true;
            return;
        }
        SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
        frameTextureWidth_ = width;
        frameTextureHeight_ = height;
    }
    if (SDL_SetRenderTarget(renderer(), frameTexture_) != 0) {
        SDL_DestroyTexture(frameTexture_);
        frameTexture_ = nullptr;
        frameTextureFailed_ = true;
        kept_ = false;
    }
}

void SdlRenderDevice::beginFrame(Color4B clearColor) {
    targetFrameTexture();
    clips_.clear();
    SDL_RenderSetClipRect(renderer(), nullptr);
    SDL_SetRenderDrawColor(renderer(), clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer());
}

bool SdlRenderDevice::keepsFrame() const {
    return kept_ && (target_->isHeadless() || frameTexture_ != nullptr);
}

bool SdlRenderDevice::clipsExactly() const { return !target_->isSoftware(); }

void SdlRenderDevice::beginKeptFrame() {
    targetFrameTexture();
    clips_.clear();
    SDL_RenderSetClipRect(renderer(), nullptr);
}

void SdlRenderDevice::fillPixels(const Rect& pixelBox, Color4B color) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer(), &mode);
    SDL_SetRenderDrawBlendMode(renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer(), color.r, color.g, color.b, color.a);
    const SDL_Rect rect = toSdlRect(pixelBox);
    SDL_RenderFillRect(renderer(), &rect);
    SDL_SetRenderDrawBlendMode(renderer(), mode);
}

void SdlRenderDevice::endFrame() {
    if (target_->isHeadless()) {
        SDL_RenderFlush(renderer());
        kept_ = true;
        return;
    }
    if (frameTexture_) {
        SDL_SetRenderTarget(renderer(), nullptr);
        SDL_RenderSetClipRect(renderer(), nullptr);
        SDL_RenderCopy(renderer(), frameTexture_, nullptr, nullptr);
        kept_ = true;
    }
    SDL_RenderPresent(renderer());
}

void SdlRenderDevice::drawQuad(const Texture* texture, const Rect& source, const Vec2 corners[4],
                               Color4B tint) {
    if (!texture || tint.a == 0) return;
    // Every texture this device hands out is an SdlTexture; its state is a cache of SDL's.
    auto* sdlTexture = static_cast<SdlTexture*>(const_cast<Texture*>(texture));
    if (isAxisAligned(corners))
        copyAxisAligned(sdlTexture, source, corners, tint);
    else
        drawQuadGeometry(sdlTexture, source, corners, tint);
}

void SdlRenderDevice::copyAxisAligned(SdlTexture* texture, const Rect& source,
                                      const Vec2 corners[4], Color4B tint) {
    // In frame pixels y grows downwards: the picture's bottom edge normally has the larger y.
    int flip = SDL_FLIP_NONE;
    // The corners tell the orientation: a bottom-right corner left of the bottom-left one means
    // mirrored, and a bottom edge above the top edge means upside down. A half turn sets both
    // flags.
    if (corners[1].x < corners[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (corners[0].y < corners[3].y) flip |= SDL_FLIP_VERTICAL;
    // Snapped to whole pixels: an edge at 119.9999 must not turn a plain copy into a scaled one.
    Rect bounds(std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[3].y),
                std::fabs(corners[1].x - corners[0].x), std::fabs(corners[0].y - corners[3].y));
    SDL_Rect destination = toSdlRect(bounds);
    // From here on the texture, source and flip in `copy` count, not the ones passed in.
    SdlTexture::Copy copy = texture->prepareForCopy(toSdlRect(source), flip, tint);
    if (copy.flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer(), copy.texture, &copy.source, &destination);
    else
        SDL_RenderCopyEx(renderer(), copy.texture, &copy.source, &destination, 0, nullptr,
                         static_cast<SDL_RendererFlip>(copy.flip));
}

void SdlRenderDevice::drawQuadGeometry(SdlTexture* texture, const Rect& source,
                                       const Vec2 corners[4], Color4B tint) {
    float w = static_cast<float>(texture->pixelWidth());
    float h = static_cast<float>(texture->pixelHeight());
    // SDL wants texture coordinates from 0 to 1: source x 32 to 64 in a texture 128 wide gives u
    // 0.25 to 0.5. As rows count from the top, the bottom corners take v1, the larger v.
    float u0 = source.minX() / w, u1 = source.maxX() / w;
    float v0 = source.minY() / h, v1 = source.maxY() / h;
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = SDL_Vertex{{corners[i].x, corners[i].y}, toSdl(tint), uv[i]};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    texture->prepareForGeometry(tint.a != 255);
    SDL_RenderGeometry(renderer(), texture->handle(), vertices, 4, indices, 6);
}

namespace {

// A solid rectangle as two triangles, the way RenderContext::fillRect sends it: corners 0, 1, 2
// and 0, 2, 5 of one colour. Its bounds in frame pixels, or nothing when the triangles are
// anything else.
std::optional<Rect> solidRectangle(const Vertex* v, int count) {
    if (count != 6) return std::nullopt;
    for (int i = 1; i < 6; ++i)
        if (!(v[i].color == v[0].color)) return std::nullopt;
    if (!(v[3].position == v[0].position) || !(v[4].position == v[2].position)) return std::nullopt;
    const Vec2 corners[4] = {v[0].position, v[1].position, v[2].position, v[5].position};
    if (!isAxisAligned(corners)) return std::nullopt;
    const float x0 = std::min(corners[0].x, corners[1].x),
                x1 = std::max(corners[0].x, corners[1].x);
    const float y0 = std::min(corners[0].y, corners[3].y),
                y1 = std::max(corners[0].y, corners[3].y);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Blends `color` over every pixel of `area` of ARGB8888 memory exactly as SDL's software renderer
// does (its blended rectangle fill): each channel becomes channel * (255 - a) / 255 plus the
// colour's channel * a / 255, and alpha becomes alpha * (255 - a) / 255 + a, every division
// rounded down. Two channels go through each 32-bit multiply (16 bits a lane, no lane overflows:
// 255 * 255 + 255 + 1 < 65536), and x / 255 is (x + 1 + (x >> 8)) >> 8 for every x up to
// 255 * 255: a loop the compiler can vectorise, several times faster than SDL's.
void blendFillArgb8888(std::uint8_t* pixels, int pitch, const SDL_Rect& area, Color4B color) {
    const std::uint32_t a = color.a;
    const std::uint32_t keep = 255 - a;
    const std::uint32_t add =
        (a << 24) | ((color.r * a / 255) << 16) | ((color.g * a / 255) << 8) | (color.b * a / 255);
    constexpr std::uint32_t kLanes = 0x00FF00FF;
    constexpr std::uint32_t kOnes = 0x00010001;
    // Copied out: a pixel written through an unsigned pointer may alias the rectangle's ints.
    const int left = area.x, width = area.w, top = area.y, bottom = area.y + area.h;
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) *
                                                                  static_cast<std::size_t>(pitch)) +
                    left;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            std::uint32_t blueRed = (pixel & kLanes) * keep;
            std::uint32_t greenAlpha = ((pixel >> 8) & kLanes) * keep;
            blueRed = ((blueRed + kOnes + ((blueRed >> 8) & kLanes)) >> 8) & kLanes;
            greenAlpha = ((greenAlpha + kOnes + ((greenAlpha >> 8) & kLanes)) >> 8) & kLanes;
            row[x] = (blueRed | (greenAlpha << 8)) + add;
        }
    }
}

}  // namespace

bool SdlRenderDevice::blendFillInMemory(const SDL_Rect& rect, Color4B color) {
    SDL_Surface* frame = target_->surface();
    if (!frame || frame->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_GetRenderTarget(renderer()) != nullptr || SDL_MUSTLOCK(frame))
        return false;
    const SDL_Rect whole{0, 0, frame->w, frame->h};
    SDL_Rect area = whole;
    if (!clips_.empty()) {
        const SDL_Rect& clip = clips_.back();
        if (clip.w <= 0 || clip.h <= 0 || !SDL_IntersectRect(&whole, &clip, &area)) return true;
    }
    SDL_Rect filled;
    if (!SDL_IntersectRect(&rect, &area, &filled)) return true;
    SDL_RenderFlush(renderer());  // what was drawn before lies under the fill
    blendFillArgb8888(static_cast<std::uint8_t*>(frame->pixels), frame->pitch, filled, color);
    return true;
}

void SdlRenderDevice::drawTriangles(const Texture* texture, const Vertex* vertices, int count) {
    if (!vertices || count < 3) return;
    count -= count % 3;
    // Solid rectangles (backgrounds, the darkening of dialogs, the colour of a fade) take the
    // renderer's rectangle fill: the software renderer fills triangles pixel by pixel, many times
    // slower than a rectangle.
    if (!texture) {
        if (std::optional<Rect> bounds = solidRectangle(vertices, count)) {
            const Color4B c = vertices[0].color;
            const SDL_Rect rect = toSdlRect(*bounds);
            // Headless, a translucent fill (a fade, the darkening under a dialog) is blended
            // straight into the memory frame, to the same pixels.
            if (c.a != 255 && blendFillInMemory(rect, c)) return;
            SDL_SetRenderDrawBlendMode(renderer(),
                                       c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer(), c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer(), &rect);
            return;
        }
    }
    vertexScratch_.resize(static_cast<std::size_t>(count));
    bool translucent = false;
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        vertexScratch_[static_cast<std::size_t>(i)] =
            SDL_Vertex{{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}};
        translucent = translucent || v.color.a != 255;
    }
    SDL_Texture* handle = nullptr;
    if (texture) {
        auto* sdlTexture = static_cast<SdlTexture*>(const_cast<Texture*>(texture));
        sdlTexture->prepareForGeometry(translucent);
        handle = sdlTexture->handle();
    }
    SDL_RenderGeometry(renderer(), handle, vertexScratch_.data(), count, nullptr, 0);
}

void SdlRenderDevice::pushClip(const Rect& pixelRect) {
    SDL_Rect clip = toSdlRect(pixelRect);
    if (!clips_.empty()) {
        SDL_Rect inner{};
        if (!SDL_IntersectRect(&clips_.back(), &clip, &inner))
            inner = SDL_Rect{clip.x, clip.y, 0, 0};
        clip = inner;
    }
    clips_.push_back(clip);
    applyClip();
}

void SdlRenderDevice::popClip() {
    // A pop without a push is ignored.
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

void SdlRenderDevice::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer(), nullptr);
        return;
    }
    SDL_Rect clip = clips_.back();
    // SDL treats an empty clip rectangle as "no clipping"; a one-pixel clip outside the frame
    // hides everything instead.
    if (clip.w <= 0 || clip.h <= 0) clip = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer(), &clip);
}

Image SdlRenderDevice::readPixels() {
    // A window's frame is read from the frame texture: its own picture is undefined once shown.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer());
    if (frameTexture_ && !previous) SDL_SetRenderTarget(renderer(), frameTexture_);
    Image image(frameWidth(), frameHeight());
    const int read = image.empty()
                         ? 0
                         : SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                                image.pixels.data(), image.width * 4);
    if (frameTexture_ && !previous) SDL_SetRenderTarget(renderer(), nullptr);
    if (read != 0) {
        std::fprintf(stderr, "render: cannot read the frame: %s\n", SDL_GetError());
        return {};
    }
    return image;
}

}  // namespace eng
