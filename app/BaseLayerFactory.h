#pragma once

#include "app/LayerTag.h"

class BaseScene;
class ParameterSet;

// Rebuilds a screen from an entry of the stack of screens.
class BaseLayerFactory {
  public:
    // The main menu with its saved parameters; null for every other tag (the other screens are
    // left by going to the main menu) and when the screen cannot be built.
    static BaseScene* createFromTagAndParameter(LayerTag tag, ParameterSet* parameters);
};
