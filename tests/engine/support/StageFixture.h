#pragma once

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Stage.h"
#include "engine/support/FakeTextRasterizer.h"
#include "engine/support/RecordingRenderDevice.h"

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
    }
    // Runs frames of `dt` seconds.
    static void tick(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) Stage::instance().tick(dt);
    }

    RecordingRenderDevice device;
    FakeTextRasterizer rasterizer;
    AutoreleasePool pool;
};

}  // namespace eng::test
