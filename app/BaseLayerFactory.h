#pragma once

#include "app/LayerTag.h"

class BaseScene;
class ParameterSet;

// Builds screens by their tag for the code that sits below them: the stack of screens rebuilds
// the main menu, the loading screen and the result panel go to it, and the quiz screen opens the
// settings over itself. Those screens live in menus/, above this folder and play/, so menus/
// hands their builders in (`MenuScreens::registerBuilders`) before the first screen runs.
class BaseLayerFactory {
  public:
    // Makes a screen from the parameters it was left with (may be null); null when it cannot.
    using Builder = BaseScene* (*)(ParameterSet* parameters);

    // The builder of the screens of `tag`; a later one replaces the earlier, null removes it.
    static void setBuilder(LayerTag tag, Builder builder);

    // The main menu with its saved parameters; null for every other tag (the other screens are
    // left by going to the main menu), when the screen cannot be built and when no builder has
    // been handed in.
    static BaseScene* createFromTagAndParameter(LayerTag tag, ParameterSet* parameters);

    // Any screen with a builder (the settings screen pushed over a game); null as above.
    static BaseScene* create(LayerTag tag, ParameterSet* parameters);
};
