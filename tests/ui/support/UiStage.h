#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "tests/support/SavedFileLocations.h"
#include "tests/ui/support/HeadlessStage.h"

// A running headless stage for widget tests: a design area (480 × 320 unless a test chooses
// another) drawn into a memory frame, real text metrics, the test pictures on the search path,
// and a running scene that nodes join so that their actions and schedules run. `advance` ticks
// the stage in fixed steps.
class UiStage : public ::testing::Test {
  protected:
    static constexpr float kStep = 1 / 60.0f;

    // The design area, drawn one pixel a point.
    [[nodiscard]] virtual eng::Size designSize() const { return {480, 320}; }

    void SetUp() override {
        const eng::Size size = designSize();
        ASSERT_TRUE(startHeadlessStage(size, device_, rasterizer_));
        eng::Stage& stage = eng::Stage::instance();
        stage.setDesignResolutionSize(size.width, size.height);
        savedFiles_.emplace();
        eng::Files::instance().addSearchPath(VEXILLA_TEST_DATA_DIR, true);
        scene_ = eng::Scene::create();
        stage.runWithScene(scene_);
    }

    void TearDown() override {
        scene_ = nullptr;
        eng::Stage::instance().reset();
        savedFiles_.reset();
        pool_.drain();
    }

    // Runs the stage for `seconds` in steps of `step`.
    static void advance(float seconds, float step = kStep) {
        for (float done = 0; done + step / 2 < seconds; done += step)
            eng::Stage::instance().tick(step);
    }

    eng::AutoreleasePool pool_;
    std::unique_ptr<eng::SdlRenderDevice> device_;
    std::unique_ptr<eng::SdlTextRasterizer> rasterizer_;
    eng::Ptr<eng::Scene> scene_;
    std::optional<SavedFileLocations> savedFiles_;
};
