/*
 * Turns SDL's event queue into calls on an `InputHandler`, and works out how large a window the
 * screen can take. `pump` drains the queue through `handle`, which scales positions from window
 * points to frame pixels and sorts keys into back, fullscreen and game keys; `waitForEvent` sleeps
 * until there is something to pump. The mutex kept here guards the starting and stopping of SDL
 * subsystems, here and in the audio device.
 */
#include "engine/backend/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/backend/SdlRenderTarget.h"

namespace eng {
namespace {

// Room left for the window's title bar and frame.
constexpr float kDecorationShare = 0.94f;

// Window points to renderer pixels: the ratio of the renderer's output to the window's size.
Vec2 pixelScale(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    int w = 0, h = 0, pw = 0, ph = 0;
    if (!renderer) return {1, 1};
    SDL_GetWindowSize(window, &w, &h);
    // On a high-density screen the two sizes differ: a window of 800 by 600 points with an output
    // of 1600 by 1200 pixels gives 2 and 2. When either size is unknown or zero, the scale of 1
    // avoids a division by zero.
    if (SDL_GetRendererOutputSize(renderer, &pw, &ph) != 0 || w <= 0 || h <= 0) return {1, 1};
    return {static_cast<float>(pw) / static_cast<float>(w),
            static_cast<float>(ph) / static_cast<float>(h)};
}

Vec2 framePixel(Uint32 windowId, int x, int y) {
    Vec2 scale = pixelScale(windowId);
    return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

void handleWindowEvent(const SDL_WindowEvent& event, InputHandler& handler) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The event carries the new size in window points, so it is scaled like a position:
            // 400 by 300 at scale 2 is reported as 800 by 600.
            Vec2 pixels = framePixel(event.windowID, event.data1, event.data2);
            handler.frameResized(Size(pixels.x, pixels.y));
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            handler.frameExposed();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            handler.frameShown(false);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            handler.frameShown(true);
            break;
        default:
            break;
    }
}

// The game's key for an SDL key, NONE for keys it does not use.
KeyCode keyFor(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_TAB:
            return (key.mod & KMOD_SHIFT) ? KeyCode::BACK_TAB : KeyCode::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::ENTER;
        case SDLK_SPACE:
            return KeyCode::SPACE;
        case SDLK_LEFT:
            return KeyCode::LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::DOWN_ARROW;
        case SDLK_PAGEUP:
            return KeyCode::PAGE_UP;
        case SDLK_PAGEDOWN:
            return KeyCode::PAGE_DOWN;
        // Handled apart from the range below because SDL numbers the keypad's 0 after its 9, not
        // before its 1.
        case SDLK_KP_0:
            return KeyCode::KEY_0;
        case SDLK_BACKSPACE:
            return KeyCode::BACKSPACE;
        default:
            break;
    }
    // Relies on `KeyCode` listing its digits in order, as SDL does: SDLK_7 is 7 past SDLK_0 and so
    // becomes `KEY_0` plus 7.
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key.sym - SDLK_0));
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_1) + (key.sym - SDLK_KP_1));
    return KeyCode::NONE;
}

}  // namespace

// False only for SDL_QUIT, telling the loop to end; events without a case are ignored.
bool SdlInput::handle(const SDL_Event& event, InputHandler& handler) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window, handler);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The kept frame is gone: the whole picture is drawn again.
            handler.frameExposed();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                handler.pointerPressed(
                    framePixel(event.button.windowID, event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is held, so the handler hears of drags
            // and not of hovering.
            if (event.motion.state & SDL_BUTTON_LMASK)
                handler.pointerMoved(
                    framePixel(event.motion.windowID, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                handler.pointerReleased(
                    framePixel(event.button.windowID, event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The pointer's position is asked for separately, as the fields used from the wheel
            // event tell only the turn.
            SDL_GetMouseState(&x, &y);
            // With a flipped (natural) scrolling direction SDL reports the opposite sign; negating
            // it keeps positive meaning away from the player. A purely sideways scroll has a `y`
            // of 0 and is dropped.
            const float steps = static_cast<float>(
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
            if (steps != 0) handler.wheel(framePixel(event.wheel.windowID, x, y), steps);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats end here, before the tests for Escape and F11, so holding F11 toggles
            // fullscreen once and not over and over.
            if (event.key.repeat != 0) {
                // Held arrows and page keys repeat; other keys act once a press.
                const KeyCode held = keyFor(event.key.keysym);
                if (event.type == SDL_KEYDOWN && repeatsWhenHeld(held)) handler.key(held, true);
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE)
                handler.backKey(event.type == SDL_KEYDOWN);
            else if (event.key.keysym.sym == SDLK_F11 && event.type == SDL_KEYDOWN)
                handler.fullscreenToggled();
            else if (const KeyCode code = keyFor(event.key.keysym); code != KeyCode::NONE)
                handler.key(code, event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            handler.textInput(event.text.text);
            break;
        default:
            break;
    }
    return true;
}

bool SdlInput::pump(InputHandler& handler) {
    SDL_Event event;
    // In the loop below `handle` stands before `&& open`, so events queued behind a quit are still
    // delivered, and one quit is enough to make the result false.
    bool open = true;
    while (SDL_PollEvent(&event)) open = handle(event, handler) && open;
    return open;
}

// A negative time waits without limit. Fractions round up to whole milliseconds, so 0.0002 seconds
// waits 1 ms instead of returning at once and spinning. With a null event SDL leaves what arrived
// in the queue for `pump`.
void SdlInput::waitForEvent(double seconds) {
    int timeout = -1;
    if (seconds >= 0)
        timeout = static_cast<int>(std::min(std::ceil(seconds * 1000), double(INT_MAX)));
    SDL_WaitEventTimeout(nullptr, timeout);
}

std::mutex& SdlInput::subsystemMutex() {
    // Created on first use, which the language makes safe from several threads at once.
    static std::mutex mutex;
    return mutex;
}

void SdlInput::postQuit() {
    // Held across the check and the push, so that another holder of the mutex cannot shut SDL down
    // between them. Without the event subsystem the call does nothing.
    const std::lock_guard<std::mutex> lock(subsystemMutex());
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

std::optional<Size> SdlInput::usableWindowArea() {
    std::string failure;
    if (!SdlRenderTarget::initVideo(failure)) return std::nullopt;
    SDL_Rect usable{};
    bool found = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    {
        const std::lock_guard<std::mutex> lock(subsystemMutex());
        // SDL counts the users of a subsystem, so this gives up only the use taken by `initVideo`;
        // video already in use elsewhere stays up.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (!found) return std::nullopt;
    // Only the height is reduced, for the title bar: 1040 usable points become 977.
    return Size(static_cast<float>(usable.w),
                std::floor(static_cast<float>(usable.h) * kDecorationShare));
}

Size SdlInput::fitInto(Size wanted, Size area) {
    if (wanted.width <= area.width && wanted.height <= area.height) return wanted;
    // The tighter side decides, which keeps the proportions: 2000 by 1000 in an area of 1000 by
    // 977 takes the scale 0.5 and becomes 1000 by 500. The lower bound of 1 keeps a very thin
    // shape from rounding to nothing.
    float scale = std::min(area.width / wanted.width, area.height / wanted.height);
    return Size(std::max(1.0f, std::floor(wanted.width * scale)),
                std::max(1.0f, std::floor(wanted.height * scale)));
}

Size SdlInput::largestWindow(float aspectWidth, float aspectHeight, Size fallback) {
    std::optional<Size> area = usableWindowArea();
    if (!area) return fallback;
    // The aspect blown up past any screen, then brought down to fit.
    float scale = 100000 / std::max(aspectWidth, aspectHeight);
    // The longer side is always 100000 here, so 16 to 9 becomes 100000 by 56250 and `fitInto` has
    // to shrink it. Both aspect numbers must be positive.
    return fitInto(Size(aspectWidth * scale, aspectHeight * scale), *area);
}

}  // namespace eng
