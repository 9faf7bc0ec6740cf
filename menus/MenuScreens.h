#pragma once

// The menus' screens as the code below this folder opens them: the main menu (the stack of
// screens, the loading screen, the result panel) and the settings screen pushed over a game.
class MenuScreens {
  public:
    // Hands the builders to `BaseLayerFactory`. The host calls it before the game's first screen
    // runs; calling it again changes nothing.
    static void registerBuilders();
};
