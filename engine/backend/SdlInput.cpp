#include "engine/backend/SdlInput.h"

#include <cmath>

#include <SDL.h>

namespace eng {

bool SdlInput::pump(InputHandler& handler) {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    handler.pointerPressed(Vec2(static_cast<float>(event.button.x),
                                                static_cast<float>(event.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.state & SDL_BUTTON_LMASK)
                    handler.pointerMoved(Vec2(static_cast<float>(event.motion.x),
                                              static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    handler.pointerReleased(Vec2(static_cast<float>(event.button.x),
                                                 static_cast<float>(event.button.y)));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE ||
                                              event.key.keysym.sym == SDLK_BACKSPACE))
                    handler.backKey(event.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
    return open;
}

Size SdlInput::largestWindow(float aspectWidth, float aspectHeight, Size fallback) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fallback;
    SDL_Rect usable{};
    bool found = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!found) return fallback;
    // Leave room for the title bar.
    float height = static_cast<float>(usable.h) * 0.94f;
    float width = height * aspectWidth / aspectHeight;
    if (width > static_cast<float>(usable.w)) {
        width = static_cast<float>(usable.w);
        height = width * aspectHeight / aspectWidth;
    }
    return Size(std::floor(width), std::floor(height));
}

}  // namespace eng
