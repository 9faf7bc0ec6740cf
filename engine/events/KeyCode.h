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
};

}  // namespace eng
