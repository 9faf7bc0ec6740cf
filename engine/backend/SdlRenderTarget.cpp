#include "engine/backend/SdlRenderTarget.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/backend/SdlInput.h"

namespace eng {
namespace {

// SDL falls back to these when no display can be opened; they draw into memory.
bool drawsIntoMemory(const char* driver) {
    for (const char* name : {"offscreen", "dummy", "evdev"})
        if (driver && SDL_strcasecmp(driver, name) == 0) return true;
    return false;
}

[[maybe_unused]] bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The drivers that show a window, in SDL's order; Wayland only when a session names its socket
// (probing it without one prints warnings and finds nothing).
std::string displayDrivers() {
#ifdef __EMSCRIPTEN__
    return "emscripten";  // the page's canvas
#else
    std::string drivers;
    if (isSet("DISPLAY")) drivers += "x11,";
    if (isSet("WAYLAND_DISPLAY")) drivers += "wayland,";
    return drivers + "KMSDRM";
#endif
}

}  // namespace

bool SdlRenderTarget::initVideo(std::string& failure) {
    // The environment's SDL_VIDEODRIVER, when set, still wins over this default.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, displayDrivers().c_str(), SDL_HINT_DEFAULT);
    // The program decides what SIGINT and SIGTERM do (see SdlInput::postQuit).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const std::lock_guard<std::mutex> lock(SdlInput::subsystemMutex());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = SDL_GetError();
        const char* display = std::getenv("DISPLAY");
        if (display && *display) failure = "DISPLAY=" + std::string(display) + ": " + failure;
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (drawsIntoMemory(driver)) {
        failure = std::string("SDL's video driver \"") + driver + "\" draws into memory only";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

std::shared_ptr<SdlRenderTarget> SdlRenderTarget::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::shared_ptr<SdlRenderTarget> target(new SdlRenderTarget());
    // ARGB8888 is what textures are created in, so that opaque copies are plain row copies.
    target->surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target->surface_) {
        std::fprintf(stderr, "render: cannot create a %dx%d frame: %s\n", width, height,
                     SDL_GetError());
        return nullptr;
    }
    target->renderer_.reset(SDL_CreateSoftwareRenderer(target->surface_.get()));
    if (!target->renderer_) {
        std::fprintf(stderr, "render: cannot create the software renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(target->renderer(), SDL_BLENDMODE_BLEND);
    return target;
}

std::shared_ptr<SdlRenderTarget> SdlRenderTarget::createWindowed(const std::string& title,
                                                                 int width, int height,
                                                                 std::string& failure) {
    if (!initVideo(failure)) return nullptr;
    std::shared_ptr<SdlRenderTarget> target(new SdlRenderTarget());
    target->ownsVideo_ = true;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas in CSS pixels; its drawing buffer follows the device's pixels.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    target->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!target->window_) {
        failure = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    target->renderer_.reset(SDL_CreateRenderer(
        target->window(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!target->renderer_)
        target->renderer_.reset(SDL_CreateRenderer(target->window(), -1, SDL_RENDERER_SOFTWARE));
    if (!target->renderer_) {
        failure = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(target->renderer(), SDL_BLENDMODE_BLEND);
    target->noteRendererKind();
    return target;
}

void SdlRenderTarget::noteRendererKind() {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer(), &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderTarget::~SdlRenderTarget() {
    // The renderer goes before what it draws into.
    renderer_.reset();
    surface_.reset();
    window_.reset();
    if (ownsVideo_) {
        const std::lock_guard<std::mutex> lock(SdlInput::subsystemMutex());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int SdlRenderTarget::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    return w;
}

int SdlRenderTarget::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    return h;
}

}  // namespace eng
