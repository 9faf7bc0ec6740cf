#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/support/FakeTextRasterizer.h"
#include "engine/support/RecordingRenderDevice.h"
#include "tests/support/SavedFileLocations.h"

namespace eng::test {

// A fresh stage for each test: a 320×480 frame showing a 320×480 design area through a
// recording device and a fake rasterizer, and an autorelease pool for the test's objects.
class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Stage& stage = Stage::instance();
        stage.reset();
        stage.setFrameSize({320, 480});
        stage.setDesignResolutionSize(320, 480);
        stage.setRenderDevice(&device);
        stage.setTextRasterizer(&rasterizer);
    }
    void TearDown() override {
        Stage::instance().reset();
        pool.drain();
        savedFiles_.reset();
    }
    // Looks files up in one folder of the test data (restored after the test).
    void useTestDataFolder(const std::string& folder) {
        if (!savedFiles_) savedFiles_.emplace();
        Files& files = Files::instance();
        files.setResourceRoot(VEXILLA_TEST_DATA_DIR);
        files.setSearchPaths({folder});
    }
    // A new scene, running.
    static Scene* runNewScene() {
        Scene* scene = Scene::create();
        Stage::instance().runWithScene(scene);
        return scene;
    }
    // Runs frames of `dt` seconds.
    static void tick(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) Stage::instance().tick(dt);
    }

    RecordingRenderDevice device;
    FakeTextRasterizer rasterizer;
    AutoreleasePool pool;

  private:
    std::optional<SavedFileLocations> savedFiles_;
};

}  // namespace eng::test
