/*
 * Connects the screen tags of `BaseLayerFactory` to the functions that build the main menu and the
 * settings screen.
 */
#include "menus/MenuScreens.h"

#include "app/BaseLayerFactory.h"
#include "menus/MainMenuLayer.h"
#include "menus/SettingsLayer.h"

void MenuScreens::registerBuilders() {
    BaseLayerFactory::setBuilder(LayerTag::MainMenu, &MainMenuLayer::scene);
    BaseLayerFactory::setBuilder(LayerTag::SettingsScreen,
                                 [](ParameterSet*) { return SettingsLayer::scene(true); });
}
