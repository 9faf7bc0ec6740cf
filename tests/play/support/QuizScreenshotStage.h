#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/play/support/QuizScreenStage.h"
#include "ui/Settings.h"

// The quiz screen in the language the test is given, its pictures written to play-screens/ in the
// test's build folder as LANGUAGE_NAME.png.
class QuizScreenshotStage : public QuizScreenStage,
                            public testing::WithParamInterface<const char*> {
  protected:
    static constexpr const char* kFolder = "play-screens";

    void SetUp() override {
        QuizScreenStage::SetUp();
        Settings::settings()->setLanguage(GetParam(), false);
        std::filesystem::create_directories(kFolder);
    }
    void TearDown() override {
        Settings::settings()->setLanguage("en", false);
        QuizScreenStage::TearDown();
    }

    // Lets the screen run for `settle` seconds, then writes its picture.
    void shoot(const std::string& name, float settle = kStep) {
        advance(settle);
        const std::string file = std::string(kFolder) + "/" + GetParam() + "_" + name + ".png";
        EXPECT_TRUE(eng::Stage::instance().saveScreenshot(file)) << file;
    }
};
