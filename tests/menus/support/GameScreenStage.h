#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "app/Settings.h"
#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "quiz/DatabaseManager.h"
#include "quiz/Player.h"
#include "quiz/Storage.h"
#include "services/CacheManager.h"
#include "services/SoundEngine.h"
#include "tests/app/support/TestEnvironment.h"
#include "tests/services/support/RecordingAudioPlayer.h"
#include "tests/services/support/RecordingHostBridge.h"

// The game's screens as the player sees them, headless: a 720 × 1280 frame, the settings set up
// from the shipped content (screen class, search paths, fonts, label sizes, all string tables),
// the six databases, a fresh player record in a temporary data folder, a recording host and
// audio player, and an empty stack of screens. `advance` ticks the stage in fixed steps;
// `tap` and `drag` touch at points of the screen.
class GameScreenStage : public ::testing::Test {
protected:
    static constexpr float kStep = 1 / 60.0f;

    void SetUp() override {
        eng::Stage& stage = eng::Stage::instance();
        stage.reset();
        device_ = eng::SdlRenderDevice::createHeadless(720, 1280);
        ASSERT_NE(device_, nullptr);
        stage.setRenderDevice(device_.get());
        stage.setTextRasterizer(&rasterizer_);
        stage.setPngWriter(eng::savePng);
        stage.setFrameSize({720, 1280});
        SoundEngine::resetInstance(std::make_unique<RecordingAudioPlayer>(audioLog));
        Settings::settings()->setup(eng::Size(0, 0));
        setLanguage("en");
        ASSERT_EQ(DatabaseManager::manager()->loadGameDatabases(), 6);
        resetNavigation();
    }

    void TearDown() override {
        eng::Stage::instance().reset();
        resetNavigation();
        pool_.drain();
        Player::destroyInstance();
        Storage::destroyInstance();
        DatabaseManager::destroyInstance();
        CacheManager::destroyInstance();
        SoundEngine::destroyInstance();
        setLanguage("en");
    }

    static void resetNavigation() {
        BaseLayer::m_sceneInfoStack.clear();
        BaseLayer::m_currentLayerTag = LayerTag::NoLayer;
    }

    // What a restart of the program keeps is what was saved: the record is written, then the
    // player and the loaded file are forgotten.
    static void saveAndRestart() {
        ASSERT_TRUE(Player::player()->savePlayerData());
        Player::destroyInstance();
        Storage::destroyInstance();
    }

    static void setLanguage(const std::string& code) { Settings::settings()->setLanguage(code, false); }

    static void show(eng::Scene* scene) {
        eng::Stage::instance().runWithScene(scene);
        advance(0.1f);
    }
    static void advance(float seconds) {
        for (float done = 0; done + kStep / 2 < seconds; done += kStep) eng::Stage::instance().tick(kStep);
    }
    static eng::Vec2 centerOf(const eng::Node* node) {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    static void tap(const eng::Vec2& point) {
        eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
        events.dispatchTouchBegan(1, point);
        advance(kStep);
        events.dispatchTouchEnded(1, point);
        advance(kStep);
    }
    // A finger moved in a straight line, one step a frame, then lifted.
    static void drag(const eng::Vec2& from, const eng::Vec2& to, float seconds) {
        eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
        events.dispatchTouchBegan(1, from);
        const int steps = std::max(1, static_cast<int>(seconds / kStep));
        for (int i = 1; i <= steps; ++i) {
            advance(kStep);
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            events.dispatchTouchMoved(1, from + (to - from) * t);
        }
        advance(kStep);
        events.dispatchTouchEnded(1, to);
        advance(kStep);
    }
    // The texts of the visible labels under `node`, in drawing order.
    static std::vector<std::string> textsUnder(const eng::Node* node) {
        std::vector<std::string> texts;
        collectTexts(node, texts);
        return texts;
    }
    // Sound effects played since the last call.
    std::vector<std::string> takeEffects() {
        std::vector<std::string> effects;
        for (const std::string& line : *audioLog)
            if (line.rfind("playEffect ", 0) == 0) effects.push_back(line.substr(11, line.find(' ', 11) - 11));
        audioLog->clear();
        return effects;
    }
    // Writes the frame as `name`.png under screenshots/ in the test's folder.
    static void screenshot(const std::string& name) {
        std::filesystem::create_directories("screenshots");
        eng::Stage::instance().saveScreenshot("screenshots/" + name + ".png");
    }

    ScopedStorage storage;
    ScopedRecordingHostBridge host;
    std::shared_ptr<RecordingAudioPlayer::Log> audioLog = std::make_shared<RecordingAudioPlayer::Log>();

private:
    static void collectTexts(const eng::Node* node, std::vector<std::string>& texts) {
        if (!node->isVisible()) return;
        if (const auto* label = dynamic_cast<const eng::Label*>(node)) texts.push_back(label->getString());
        for (const auto& child : node->getChildren()) collectTexts(child.get(), texts);
    }

    eng::AutoreleasePool pool_;
    std::unique_ptr<eng::SdlRenderDevice> device_;
    eng::SdlTextRasterizer rasterizer_;
};
