/*
 * Pushes made-up events onto SDL's queue, lets SdlInput::pump turn them into handler calls, and
 * compares the whole list of calls with the expected one, so an extra, missing or reordered call
 * fails as well. The later tests leave SDL's queue out and call DesktopLoop directly, with a
 * listener on the shared Stage noting what arrives. Each of those resets the Stage first and again
 * at the end, because Stage::instance() hands the same state to the next test. The window size
 * test needs neither, since fitInto works from its two arguments alone.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/SdlInput.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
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
    void textInput(const std::string& text) override { calls.push_back("text " + text); }
    // The position is dropped and the steps are cut to a whole number, so 2.0 is written as "wheel
    // 2" and a turn of 0.5 would read "wheel 0".
    void wheel(eng::Vec2, float steps) override {
        calls.push_back("wheel " + std::to_string(static_cast<int>(steps)));
    }
    void key(eng::KeyCode code, bool pressed) override {
        calls.push_back("key " + std::to_string(static_cast<int>(code)) +
                        (pressed ? " down" : " up"));
    }
    void frameResized(eng::Size s) override {
        calls.push_back("resized " + std::to_string(int(s.width)) + "x" +
                        std::to_string(int(s.height)));
    }
    void frameExposed() override { calls.push_back("exposed"); }
    void frameShown(bool shown) override { calls.push_back(shown ? "shown" : "hidden"); }
    void fullscreenToggled() override { calls.push_back("fullscreen"); }
    // Kept in order of arrival. A test that pumps several times has to clear it in between, or
    // earlier calls stay at the front.
    std::vector<std::string> calls;

  private:
    // The cast cuts fractions off, so positions are compared by whole pixels only: 10.9 would be
    // written as 10.
    void record(const char* what, eng::Vec2 p) {
        calls.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," +
                        std::to_string(int(p.y)));
    }
};

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The event queue belongs to the whole process. Whatever starting the video system or an
        // earlier test left there would otherwise be pumped and recorded too.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL counts how often a subsystem was started, so this has to name the same flags as SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    static void button(Uint32 type, Uint8 which, int x, int y) {
        // Zeroing the event gives the fields not set below a known value. SDL_PushEvent copies the
        // event into the queue, so a local variable is enough.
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
        // A mask of the buttons held during the move, not a button number: 0 means hovering,
        // SDL_BUTTON_LMASK means dragging with the left button.
        event.motion.state = state;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
    // A repeat other than 0 marks the key-down events a keyboard sends by itself while a key stays
    // held.
    static void key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }
    RecordingHandler handler;
};

TEST_F(SdlInputTest, TheLeftButtonIsOneFingerAndOtherButtonsAreIgnored) {
    motion(0, 5, 5);  // hovering
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    motion(SDL_BUTTON_LMASK, 15, 25);
    // The right button is pressed, moved and released while the left one is still down. None of it
    // may lift or move the finger, so "released" comes only with the left button's own release at
    // 30,40.
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1);
    motion(SDL_BUTTON_RMASK, 2, 2);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 3);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
    EXPECT_TRUE(eng::SdlInput::pump(handler));
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{"pressed 10,20", "moved 15,25", "released 30,40"}));
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyWithoutRepeatsAndTypedTextGoesOn) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_a);  // the letter comes as text
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text field is a fixed array inside the event. SDL_strlcpy stops at its size and always
    // ends the string with a zero.
    SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));
    SDL_PushEvent(&text);
    EXPECT_TRUE(eng::SdlInput::pump(handler));
    // Four key events leave two calls: the repeated Escape is dropped, and the letter key makes no
    // call of its own, so typed text isn't reported twice.
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"back down", "back up", "text é"}));
}

TEST_F(SdlInputTest, FocusAndAnswerKeysBecomeTheGamesKeys) {
    struct Case {
        SDL_Keycode sdl;
        Uint16 mod;
        eng::KeyCode game;
    };
    // Several SDL keys may share one game key, such as both Enter keys, or the 0 of the main row
    // and of the keypad. Shift turns TAB into BACK_TAB, so the modifier is part of the case.
    const Case cases[] = {
        {SDLK_TAB, KMOD_NONE, eng::KeyCode::TAB},
        {SDLK_TAB, KMOD_LSHIFT, eng::KeyCode::BACK_TAB},
        {SDLK_RETURN, KMOD_NONE, eng::KeyCode::ENTER},
        {SDLK_KP_ENTER, KMOD_NONE, eng::KeyCode::ENTER},
        {SDLK_SPACE, KMOD_NONE, eng::KeyCode::SPACE},
        {SDLK_LEFT, KMOD_NONE, eng::KeyCode::LEFT_ARROW},
        {SDLK_RIGHT, KMOD_NONE, eng::KeyCode::RIGHT_ARROW},
        {SDLK_UP, KMOD_NONE, eng::KeyCode::UP_ARROW},
        {SDLK_DOWN, KMOD_NONE, eng::KeyCode::DOWN_ARROW},
        {SDLK_PAGEUP, KMOD_NONE, eng::KeyCode::PAGE_UP},
        {SDLK_PAGEDOWN, KMOD_NONE, eng::KeyCode::PAGE_DOWN},
        {SDLK_0, KMOD_NONE, eng::KeyCode::KEY_0},
        {SDLK_4, KMOD_NONE, eng::KeyCode::KEY_4},
        {SDLK_KP_6, KMOD_NONE, eng::KeyCode::KEY_6},
        {SDLK_KP_0, KMOD_NONE, eng::KeyCode::KEY_0},
        {SDLK_BACKSPACE, KMOD_NONE, eng::KeyCode::BACKSPACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdl);
        // The handler serves all cases, so the calls of the previous key have to go first. The
        // queue needs no clearing, because each pump has emptied it.
        handler.calls.clear();
        key(SDL_KEYDOWN, c.sdl, 0, c.mod);
        key(SDL_KEYDOWN, c.sdl, 1, c.mod);  // a repeat
        key(SDL_KEYUP, c.sdl, 0, c.mod);
        EXPECT_TRUE(eng::SdlInput::pump(handler));
        const std::string code = std::to_string(static_cast<int>(c.game));
        // A held arrow or page key repeats (to scroll and step on); any other acts once.
        std::vector<std::string> heard{"key " + code + " down", "key " + code + " up"};
        // UP_ARROW gives down, down, up, and ENTER gives down, up. Both downs are the same text,
        // so inserting the extra one at the front is as good as in the middle.
        if (eng::repeatsWhenHeld(c.game)) heard.insert(heard.begin(), "key " + code + " down");
        EXPECT_EQ(handler.calls, heard);
    }
    for (eng::KeyCode held : {eng::KeyCode::UP_ARROW, eng::KeyCode::PAGE_DOWN})
        EXPECT_TRUE(eng::repeatsWhenHeld(held));
    for (eng::KeyCode once : {eng::KeyCode::ENTER, eng::KeyCode::KEY_1, eng::KeyCode::TAB})
        EXPECT_FALSE(eng::repeatsWhenHeld(once));
    // A digit key gives its number and a key that is no digit gives -1, which can't be mistaken
    // for the digit 0.
    EXPECT_EQ(eng::digitOfKey(eng::KeyCode::KEY_7), 7);
    EXPECT_EQ(eng::digitOfKey(eng::KeyCode::ENTER), -1);
}

TEST_F(SdlInputTest, TheWheelIsPassedOnAwayFromThePlayerAsPositive) {
    auto wheel = [](int y, Uint32 direction) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        // Positive y is a turn away from the player. With the flipped direction the sign is
        // reversed, so y = 1 is passed on as -1.
        event.wheel.y = y;
        event.wheel.direction = direction;
        SDL_PushEvent(&event);
    };
    wheel(2, SDL_MOUSEWHEEL_NORMAL);
    wheel(1, SDL_MOUSEWHEEL_FLIPPED);  // "natural" scrolling reports the fingers' direction
    wheel(0, SDL_MOUSEWHEEL_NORMAL);   // a sideways turn: nothing to scroll
    EXPECT_TRUE(eng::SdlInput::pump(handler));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"wheel 2", "wheel -1"}));
}

TEST_F(SdlInputTest, WindowChangesAndF11ArePassedOn) {
    // The meaning of w and h depends on the event: a new width and height for SIZE_CHANGED, a
    // position for MOVED. The move must not show up as a call.
    auto window = [](Uint8 what, int w = 0, int h = 0) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.data1 = w;
        event.window.data2 = h;
        SDL_PushEvent(&event);
    };
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 900, 600);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_EXPOSED);
    window(SDL_WINDOWEVENT_MOVED, 5, 5);
    // Only the first press toggles. If the release or the repeat counted too, holding F11 would
    // flip the window back and forth.
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYUP, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_F11, 1);
    EXPECT_TRUE(eng::SdlInput::pump(handler));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"resized 900x600", "hidden", "shown",
                                                       "exposed", "fullscreen"}));
}

TEST_F(SdlInputTest, AQuitRequestEndsThePumpAfterTheWaitingEvents) {
    // The quit is queued ahead of Escape on purpose: the pump must still deliver what waits behind
    // it before returning false.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_FALSE(eng::SdlInput::pump(handler));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"back down"}));
    // The quit was used up by the pump before, so an empty queue gives true again.
    EXPECT_TRUE(eng::SdlInput::pump(handler));
}

TEST(SdlInputWindowSizeTest, AWindowNeverOpensLargerThanTheUsableArea) {
    const eng::Size area(1280, 700);
    struct Case {
        eng::Size wanted, expected;
    };
    // The smaller of the two ratios scales both sides. For 540x960 that is 700 / 960 = 0.729, and
    // 540 * 0.729 = 393.75 is cut to 393. For 3000x500 it is 1280 / 3000 = 0.427, giving a height
    // of 213. A window that already fits is never enlarged.
    const Case cases[] = {
        {{540, 960}, {393, 700}},    // too tall: its aspect kept
        {{3000, 500}, {1280, 213}},  // too wide
        {{500, 600}, {500, 600}},    // fits: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(eng::SdlInput::fitInto(c.wanted, area), c.expected);
}

// A resized window shows the 360x640 design letterboxed: presses map to design points at every
// size, and presses on the bars reach nothing.
TEST(DesktopLoopTest, ResizedFramesKeepTheGameAreaAndMapPresses) {
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    stage.setDesignResolutionSize(360, 640);
    stage.runWithScene(eng::Scene::create());
    std::vector<eng::Vec2> touches;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch* touch, eng::Event*) {
        // getLocation gives design points rather than window pixels, which is the mapping under
        // test.
        touches.push_back(touch->getLocation());
        return true;
    };
    stage.getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    vexilla::DesktopLoop loop;
    struct Case {
        eng::Size frame;
        eng::Vec2 centre, topLeftCorner, inBar;
    };
    // The scale is the smaller of width / 360 and height / 640. At 1280x720 that is 1.125, so the
    // game is 405 pixels wide and starts at (1280 - 405) / 2 = 437.5. At 720x1600 it is 2, so the
    // game is 1280 high and starts at (1600 - 1280) / 2 = 160. A 360x640 frame has no bars, so its
    // third point lies outside the frame.
    const Case cases[] = {
        {{360, 640}, {180, 320}, {0, 0}, {-1, -1}},
        {{1280, 720}, {640, 360}, {437.5f, 0}, {100, 360}},  // scale 1.125, bars left and right
        {{720, 1600}, {360, 800}, {0, 160}, {360, 50}},      // scale 2, bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" +
                     std::to_string(int(c.frame.height)));
        // Has to come before the presses, since they are mapped with the frame size set here.
        loop.frameResized(c.frame);
        EXPECT_EQ(stage.getFrameSize(), c.frame);
        touches.clear();
        for (eng::Vec2 pixel : {c.centre, c.topLeftCorner, c.inBar}) {
            loop.pointerPressed(pixel);
            loop.pointerReleased(pixel);
        }
        // Three presses, two touches. The test must stop here on any other count, because
        // touches[0] and touches[1] are read next.
        ASSERT_EQ(touches.size(), 2u) << "the press on the bar is ignored";
        // Window pixels count y downwards and design points upwards, so the top left corner of the
        // game area is (0, 640), not (0, 0).
        for (auto [touch, expected] : {std::pair{touches[0], eng::Vec2(180, 320)},
                                       std::pair{touches[1], eng::Vec2(0, 640)}}) {
            EXPECT_NEAR(touch.x, expected.x, 1e-3);
            EXPECT_NEAR(touch.y, expected.y, 1e-3);
        }
    }
    stage.reset();
}

// The game listens for key code 6: the desktop loop sends the back key as that code.
TEST(DesktopLoopTest, TheBackKeyReachesListenersAsKeyCodeSix) {
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    stage.runWithScene(eng::Scene::create());
    std::vector<std::pair<int, bool>> heard;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](eng::KeyCode code, eng::Event*) {
        heard.emplace_back(int(code), true);
    };
    listener->onKeyReleased = [&](eng::KeyCode code, eng::Event*) {
        heard.emplace_back(int(code), false);
    };
    stage.getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    vexilla::DesktopLoop loop;
    loop.backKey(true);
    loop.backKey(false);
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{6, true}, {6, false}}));
    stage.reset();
}

// Backspace is the back key unless a listener takes it (a spelling question does).
TEST(DesktopLoopTest, BackspaceIsTheBackKeyWhereNoScreenTakesIt) {
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    stage.runWithScene(eng::Scene::create());
    std::vector<std::pair<int, bool>> heard;
    // The listener's functions capture this by reference, so changing it later changes how the
    // listener already registered behaves.
    bool take = false;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](eng::KeyCode code, eng::Event* event) {
        heard.emplace_back(int(code), true);
        // Stopping the event is how a listener claims Backspace; the loop then sends no back key
        // after it.
        if (take && code == eng::KeyCode::BACKSPACE) event->stopPropagation();
    };
    listener->onKeyReleased = [&](eng::KeyCode code, eng::Event* event) {
        heard.emplace_back(int(code), false);
        if (take && code == eng::KeyCode::BACKSPACE) event->stopPropagation();
    };
    stage.getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    vexilla::DesktopLoop loop;
    loop.key(eng::KeyCode::BACKSPACE, true);
    loop.key(eng::KeyCode::BACKSPACE, false);
    // Backspace is code 7 and the back key code 6. The press is offered as 7 and followed by 6
    // before the release goes the same way, so listeners see each press ahead of its release for
    // both codes.
    EXPECT_EQ(heard,
              (std::vector<std::pair<int, bool>>{{7, true}, {6, true}, {7, false}, {6, false}}));
    heard.clear();
    take = true;
    loop.key(eng::KeyCode::BACKSPACE, true);
    loop.key(eng::KeyCode::BACKSPACE, false);
    // The listener stops the release as well as the press, so no release of the back key arrives
    // without its press.
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{7, true}, {7, false}}));
    stage.reset();
}

}  // namespace
