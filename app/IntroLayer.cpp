/*
 * Runs the start-up work when the loading screen is entered: game centre, databases, content
 * report, then the fade to the main menu. The databases come before the menu is built, so its
 * builder can already use them.
 */
#include "app/IntroLayer.h"

#include "app/BaseLayer.h"
#include "app/BaseLayerFactory.h"
#include "app/BaseScene.h"
#include "app/ContentCheck.h"
#include "engine/scene/Scene.h"
#include "quiz/DatabaseManager.h"
#include "services/PlatformHelper.h"

eng::Scene* IntroLayer::scene() {
    eng::Scene* scene = eng::Scene::create();
    IntroLayer* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

IntroLayer* IntroLayer::create() {
    return eng::createAutoreleased(new IntroLayer, [](IntroLayer* l) { return l->init(); });
}

void IntroLayer::loadData() {
    DatabaseManager* databases = DatabaseManager::manager();
    for (const DatabaseManager::DatabaseFile& file : DatabaseManager::gameDatabaseFiles())
        databases->loadDataFromFile(file.file, file.databaseId);
    // Has to follow the loop, since it looks up each database by its id.
    reportMissingContent(*databases);
}

void IntroLayer::onEnter() {
    eng::Layer::onEnter();
    // Entering the screen again must not repeat the loading or the switch to the menu.
    if (entered_) return;
    entered_ = true;
    PlatformHelper::initGameCenter();
    loadData();
    // Without a main menu the blank loading screen stays.
    BaseLayer::changeSceneAndSaveParameters(BaseLayerFactory::create(LayerTag::MainMenu, nullptr),
                                            nullptr, kFadeToMenuDuration);
}
