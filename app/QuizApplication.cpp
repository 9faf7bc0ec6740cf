#include "app/QuizApplication.h"

#include <cstdio>
#include <utility>

#include "app/IntroLayer.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveRequests.h"
#include "quiz/DatabaseManager.h"
#include "quiz/FlagStatistics.h"
#include "quiz/Player.h"
#include "services/CacheManager.h"
#include "services/SoundEngine.h"
#include "ui/Settings.h"

namespace {

std::unique_ptr<QuizApplication>& applicationSlot() {
    static std::unique_ptr<QuizApplication> application;
    return application;
}

}  // namespace

QuizApplication* QuizApplication::start(SceneFactory firstScene, ViewFactory makeView) {
    auto& slot = applicationSlot();
    // Assigning the new object directly would run the old destructor last, and that destructor
    // tears down the singletons the whole game shares.
    slot.reset();  // the previous application goes before the new one is made
    slot = std::make_unique<QuizApplication>(std::move(firstScene), std::move(makeView));
    // The pointer is valid until the next `start` or `shutdown`; the slot keeps ownership.
    return slot.get();
}

QuizApplication* QuizApplication::getInstance() { return applicationSlot().get(); }

void QuizApplication::shutdown() { applicationSlot().reset(); }

QuizApplication::QuizApplication(SceneFactory firstScene, ViewFactory makeView)
    : firstScene_(std::move(firstScene)), makeView_(std::move(makeView)) {}

QuizApplication::~QuizApplication() {
    if (launched_) eng::SaveRequests::instance().setRoutine({});
    CacheManager::destroyInstance();
    Player::destroyInstance();
    FlagStatistics::destroyInstance();
    DatabaseManager::destroyInstance();
    SoundEngine::destroyInstance();
}

bool QuizApplication::applicationDidFinishLaunching() {
    if (launched_) return true;
    eng::Stage& stage = eng::Stage::instance();
    if (!stage.getRenderDevice() && makeView_) {
        if (eng::RenderDevice* view = makeView_(kViewName, getSurfaceAttributes())) {
            stage.setRenderDevice(view);
        }
    }
    setup();
    // The engine draws no on-screen statistics, so there are none to switch off here.
    stage.setAnimationInterval(kFrameInterval);
    eng::Scene* scene = firstScene_ ? firstScene_() : IntroLayer::scene();
    if (!scene) {
        std::fprintf(stderr, "QuizApplication: no first screen to run\n");
        return false;
    }
    stage.runWithScene(scene);
    // From now on what the player does is written as it happens, a frame's changes at once.
    eng::SaveRequests::instance().setRoutine([this] { saveData(); });
    // Arrow keys, Tab and Enter work every screen's buttons; a phone never sends them.
    eng::FocusNavigator::instance().install();
    launched_ = true;
    return true;
}

void QuizApplication::setup() { Settings::settings()->setup(designSize_); }

void QuizApplication::applicationDidEnterBackground() {
    eng::Stage::instance().stopAnimation();
    onEnterBackground();
}

void QuizApplication::applicationWillEnterForeground() {
    eng::Stage::instance().startAnimation();
    onEnterForeground();
}

void QuizApplication::onEnterBackground() {
    // The result is not acted on here, but it stays readable through `lastSaveFailed`.
    saveData();
    SoundEngine* sound = SoundEngine::getInstance();
    sound->pauseBackgroundMusic();
    sound->pauseAllEffects();
}

void QuizApplication::onEnterForeground() {
    SoundEngine* sound = SoundEngine::getInstance();
    sound->resumeBackgroundMusic();
    sound->resumeAllEffects();
}

bool QuizApplication::saveData() {
    const bool progressSaved = Player::player()->savePlayerData();
    Settings::settings()->save();
    const bool settingsSaved = eng::KeyValueStore::instance().flush();
    // The flag statistics are written only when something was recorded since the last save.
    FlagStatistics* statistics = FlagStatistics::getInstance();
    const bool statisticsSaved = !statistics->isDirty() || statistics->save();
    lastSaveFailed_ = !progressSaved || !settingsSaved || !statisticsSaved;
    // Everything is on disk: a request still pending from this frame has nothing left to do.
    eng::SaveRequests::instance().clear();
    return !lastSaveFailed_;
}

void QuizApplication::applicationDidReceiveMemoryWarning() { releaseMemory(); }

// Static and independent of the application object, so a memory warning can be served before
// `start` or after `shutdown`.
void QuizApplication::releaseMemory() {
    CacheManager::getInstance()->clearCaches();
    eng::Stage::instance().purgeCachedData();
}
