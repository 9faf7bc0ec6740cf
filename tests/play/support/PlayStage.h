#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "quiz/DatabaseManager.h"
#include "quiz/Player.h"
#include "quiz/Storage.h"
#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "tests/app/support/TestEnvironment.h"
#include "tests/services/support/RecordingAudioPlayer.h"
#include "tests/services/support/RecordingHostBridge.h"
#include "tests/support/ForgetProgress.h"
#include "tests/ui/support/HeadlessStage.h"
#include "ui/Settings.h"

// A running headless game stage for the play screens: a 720 × 1280 frame laid out as the game
// lays it out (screen class, search paths, label sizes at the fixture's text size, safe area), the
// real pictures, fonts, string tables and continent databases, a fresh player over a temporary data
// folder, a recording host and a recording audio player with sound on, and a running scene.
// `advance` ticks the stage in fixed steps; `tap` touches a node's centre.
class PlayStage : public ::testing::Test {
  protected:
    static constexpr float kStep = 1 / 60.0f;
    using AudioLog = RecordingAudioPlayer::Log;

    [[nodiscard]] virtual eng::Size frameSize() const { return {720, 1280}; }
    // The player's text size the screens are built at.
    [[nodiscard]] virtual TextSize textSize() const { return TextSize::Normal; }

    void SetUp() override {
        storage_ = std::make_unique<ScopedStorage>();
        forgetProgress();
        const eng::Size size = frameSize();
        ASSERT_TRUE(startHeadlessStage(size, device_, rasterizer_));
        eng::Stage& stage = eng::Stage::instance();
        Settings* settings = Settings::settings();
        settings->setupScreenAndSearchPaths({0, 0});
        settings->setTextSize(textSize());
        loadContentOnce();
        ASSERT_TRUE(Localization::getInstance()->setLocale("en"));
        SoundEngine::resetInstance(std::make_unique<RecordingAudioPlayer>(audio));
        SoundEngine::getInstance()->enableSound(true);
        eng::seedRandom(20261224);
        scene_ = eng::Scene::create();
        stage.runWithScene(scene_);
        stage.tick(0);
    }

    void TearDown() override {
        scene_ = nullptr;
        eng::Stage::instance().reset();
        Settings::settings()->setTextSize(TextSize::Normal);
        pool_.drain();
        forgetProgress();
        SoundEngine::destroyInstance();
        storage_.reset();
    }

    // The string tables and databases are content: read once for the whole run.
    static void loadContentOnce() {
        static bool loaded = false;
        if (loaded) return;
        Settings::settings()->setupLocalization();
        DatabaseManager::manager()->loadGameDatabases();
        loaded = true;
    }

    static void advance(float seconds, float step = kStep) {
        for (float done = 0; done + step / 2 < seconds; done += step)
            eng::Stage::instance().tick(step);
    }

    static eng::Vec2 worldCenter(const eng::Node* node) {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // A node's rectangle on the screen (its parent's transform applied to its bounding box).
    static eng::Rect screenRect(const eng::Node* node) {
        return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
    }
    // Whether `inner` lies within `outer`, give or take `slack` points.
    static bool inside(const eng::Rect& inner, const eng::Rect& outer, float slack = 0.5f) {
        return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
               inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
    }

    static void tap(const eng::Node* node) {
        eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
        const eng::Vec2 point = worldCenter(node);
        events.dispatchTouchBegan(1, point);
        events.dispatchTouchEnded(1, point);
    }

    // How often the audio log holds a line.
    [[nodiscard]] long played(const std::string& line) const {
        return std::count(audio->begin(), audio->end(), line);
    }
    [[nodiscard]] static std::string effect(const std::string& file) {
        return "playEffect " + file + " 1 0 1";
    }

    eng::AutoreleasePool pool_;
    std::unique_ptr<ScopedStorage> storage_;
    ScopedRecordingHostBridge host;
    std::shared_ptr<AudioLog> audio = std::make_shared<AudioLog>();
    std::unique_ptr<eng::SdlRenderDevice> device_;
    std::unique_ptr<eng::SdlTextRasterizer> rasterizer_;
    eng::Ptr<eng::Scene> scene_;
};
