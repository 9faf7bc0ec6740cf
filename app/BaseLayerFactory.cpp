#include "app/BaseLayerFactory.h"

#include "app/BaseScene.h"
#include "menus/MainMenuLayer.h"

BaseScene* BaseLayerFactory::createFromTagAndParameter(LayerTag tag, ParameterSet* parameters) {
    // The developer test screens (tags 6 and 7) are not built; the other screens are left
    // through the main menu.
    if (tag == LayerTag::MainMenu) return MainMenuLayer::scene(parameters);
    return nullptr;
}
