#pragma once

// The screens the stack of screens can hold. The numbers are stable: they name the screens in
// the stack and in the statistics.
enum class LayerTag : int {
    NoLayer = 0,  // no screen yet (before the first switch)
    MainMenu = 1,
    QuizScreen = 2,
    SettingsScreen = 3,
    TableScreen = 4,
    // Developer test screens; no screen of the game opens them.
    TestScreen1 = 6,
    TestScreen2 = 7,
    // The review path (the learning screen), beside the screens of the modes.
    ReviewScreen = 8,
};
