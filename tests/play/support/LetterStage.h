#pragma once

#include <string>

#include "engine/storage/Files.h"
#include "play/LetterPlace.h"
#include "tests/ui/support/UiStage.h"
#include "ui/LabelConfig.h"
#include "ui/ScreenInfo.h"
#include "ui/Settings.h"

// A running headless stage with the shipped pictures and fonts of the smallest screen class
// (320 × 480), for the letter tiles, boxes and answer rows.
class LetterStage : public UiStage {
  protected:
    [[nodiscard]] eng::Size designSize() const override { return {320, 480}; }

    void SetUp() override {
        UiStage::SetUp();
        useResourceClass(0);
        Settings::addGameFonts();
    }

    void TearDown() override {
        LetterPlace::forgetSize();
        UiStage::TearDown();
    }

    // Pictures from the picture set of `resourceClass` (0 "sd", 1 "hd", 2 "xd").
    static void useResourceClass(int resourceClass) {
        eng::Files::instance().setResourceRoot(VEXILLA_RESOURCE_DIR);
        eng::Files::instance().setSearchPaths(searchPathsForResourceClass(resourceClass));
        LetterPlace::forgetSize();
    }

    // The game's text font at the answer's size on the smallest screen class.
    static LabelConfig answerConfig() { return LabelConfig("Futura", 20, {0, 50, 150}); }
};
