#pragma once

namespace eng {

// Keys the game listens to. BACK is the phone's back key (Escape and Backspace on the desktop).
enum class KeyCode : int {
    NONE = 0,
    PAUSE = 1,
    SCROLL_LOCK = 2,
    PRINT = 3,
    SYSREQ = 4,
    BREAK = 5,
    BACK = 6,
    ESCAPE = BACK,
    BACKSPACE = 7,
    TAB = 8,
    ENTER = 9,
    SPACE = 10,
    MENU = 11,
    LEFT_ARROW = 12,
    RIGHT_ARROW = 13,
    UP_ARROW = 14,
    DOWN_ARROW = 15,
    // Shift+Tab.
    BACK_TAB = 16,
    PAGE_UP = 17,
    PAGE_DOWN = 18,
    // The digit keys of the main row and of the keypad.
    KEY_0 = 20,
    KEY_1 = 21,
    KEY_2 = 22,
    KEY_3 = 23,
    KEY_4 = 24,
    KEY_5 = 25,
    KEY_6 = 26,
    KEY_7 = 27,
    KEY_8 = 28,
    KEY_9 = 29,
};

// Keys that repeat while held (a held digit or Enter would answer twice).
[[nodiscard]] constexpr bool repeatsWhenHeld(KeyCode key) {
    return key == KeyCode::UP_ARROW || key == KeyCode::DOWN_ARROW || key == KeyCode::LEFT_ARROW ||
           key == KeyCode::RIGHT_ARROW || key == KeyCode::PAGE_UP || key == KeyCode::PAGE_DOWN;
}

// The digit of a digit key, or -1.
[[nodiscard]] constexpr int digitOfKey(KeyCode key) {
    const int code = static_cast<int>(key);
    return code >= static_cast<int>(KeyCode::KEY_0) && code <= static_cast<int>(KeyCode::KEY_9)
               ? code - static_cast<int>(KeyCode::KEY_0)
               : -1;
}

}  // namespace eng
