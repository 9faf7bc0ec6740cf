#include "engine/backend/SdlInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "host/desktop/DesktopLoop.h"

namespace {

// Writes down what the window's events became.
class RecordingHandler : public eng::InputHandler {
public:
    void pointerPressed(eng::Vec2 p) override { record("pressed", p); }
    void pointerMoved(eng::Vec2 p) override { record("moved", p); }
    void pointerReleased(eng::Vec2 p) override { record("released", p); }
    void backKey(bool pressed) override { calls.push_back(pressed ? "back down" : "back up"); }
    std::vector<std::string> calls;

private:
    void record(const char* what, eng::Vec2 p) {
        calls.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    static void button(Uint32 type, Uint8 which, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = which;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    static void motion(Uint32 state, int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.state = state;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    static void key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }
    RecordingHandler handler;
};

TEST_F(SdlInputTest, TheLeftButtonIsOneFingerAndOtherButtonsAreIgnored) {
    motion(0, 5, 5);  // hovering
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    motion(SDL_BUTTON_LMASK, 15, 25);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1);
    motion(SDL_BUTTON_RMASK, 2, 2);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 3);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
    EXPECT_TRUE(eng::SdlInput::pump(handler));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"pressed 10,20", "moved 15,25", "released 30,40"}));
}

TEST_F(SdlInputTest, EscapeAndBackspaceAreTheBackKeyWithoutRepeats) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYUP, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYUP, SDLK_RETURN);
    EXPECT_TRUE(eng::SdlInput::pump(handler));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"back down", "back up", "back down", "back up"}));
}

TEST_F(SdlInputTest, AQuitRequestEndsThePumpAfterTheWaitingEvents) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_FALSE(eng::SdlInput::pump(handler));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"back down"}));
    EXPECT_TRUE(eng::SdlInput::pump(handler));
}

// The game listens for key code 6: the desktop loop sends the back key as that code.
TEST(DesktopLoopTest, TheBackKeyReachesListenersAsKeyCodeSix) {
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    stage.runWithScene(eng::Scene::create());
    std::vector<std::pair<int, bool>> heard;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](eng::KeyCode code, eng::Event*) { heard.emplace_back(int(code), true); };
    listener->onKeyReleased = [&](eng::KeyCode code, eng::Event*) { heard.emplace_back(int(code), false); };
    stage.getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    vexilla::DesktopLoop loop;
    loop.backKey(true);
    loop.backKey(false);
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{6, true}, {6, false}}));
    stage.reset();
}

}  // namespace
