#pragma once

#include <memory>
#include <string>

#include "engine/storage/Files.h"
#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "tests/services/support/RecordingAudioPlayer.h"
#include "tests/services/support/RecordingHostBridge.h"
#include "tests/ui/support/UiStage.h"
#include "ui/ScreenInfo.h"
#include "ui/Settings.h"

// A running headless stage with the shipped pictures and sounds, a recording host and a
// recording sound engine with sound on, for widgets and screens that load game content.
class ShippedResourceStage : public UiStage {
  protected:
    void SetUp() override {
        UiStage::SetUp();
        for (const std::string& path : searchPathsForResourceClass(0)) {
            eng::Files::instance().addSearchPath(std::string(VEXILLA_RESOURCE_DIR) + "/" + path);
        }
        Settings::addGameFonts();
        Settings::settings()->setupLabelCfgs(1);  // the sizes of the smallest screen class, once
        SoundEngine::resetInstance(std::make_unique<RecordingAudioPlayer>(sounds))
            ->enableSound(true);
        sounds->clear();
    }
    void TearDown() override {
        SoundEngine::destroyInstance();
        UiStage::TearDown();
    }

    // Makes `language` current with the given string-table text.
    static void useLanguage(const std::string& language, const std::string& table) {
        Localization::getInstance()->loadLocaleFromText(language, table);
        ASSERT_TRUE(Localization::getInstance()->setLocale(language));
    }

    std::shared_ptr<RecordingAudioPlayer::Log> sounds =
        std::make_shared<RecordingAudioPlayer::Log>();
    ScopedRecordingHostBridge host;
};
