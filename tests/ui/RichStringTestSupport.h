#pragma once

// A stage for rich-text and table tests: a headless render device (so pictures load), the test
// pictures on the search path, and the font-free text rasterizer.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "tests/ui/RichStringRasterizer.h"

namespace markup_test {

// Installs the device, the rasterizer and the test data folder; undoes it all on destruction.
class MarkupStage {
public:
    MarkupStage() {
        device_ = eng::SdlRenderDevice::createHeadless(320, 480);
        eng::Stage::instance().setRenderDevice(device_.get());
        eng::Stage::instance().setTextRasterizer(&rasterizer);
        eng::Files::instance().addSearchPath(std::string(VEXILLA_TEST_DATA_DIR) + "/markup", true);
    }
    ~MarkupStage() {
        pool_.drain();
        eng::Stage::instance().reset();
        eng::Files::instance().setSearchPaths(savedPaths_);
    }
    MarkupStage(const MarkupStage&) = delete;
    MarkupStage& operator=(const MarkupStage&) = delete;

    [[nodiscard]] bool hasDevice() const { return device_ != nullptr; }

    FixedWidthRasterizer rasterizer;

private:
    std::vector<std::string> savedPaths_ = eng::Files::instance().getSearchPaths();
    std::unique_ptr<eng::SdlRenderDevice> device_;
    eng::AutoreleasePool pool_;
};

// A stage that draws like the game: a 640 × 960 headless frame showing a 320 × 480 design
// resolution, real fonts, and PNG screenshots.
class ScreenshotStage {
public:
    ScreenshotStage() {
        device_ = eng::SdlRenderDevice::createHeadless(640, 960);
        eng::Stage& stage = eng::Stage::instance();
        stage.setRenderDevice(device_.get());
        stage.setTextRasterizer(&rasterizer_);
        stage.setPngWriter([](const eng::Image& image, const std::string& path) { return eng::savePng(image, path); });
        stage.setFrameSize({640, 960});
        stage.setDesignResolutionSize(320, 480);
        eng::Files::instance().addSearchPath(std::string(VEXILLA_TEST_DATA_DIR) + "/markup", true);
        eng::Files::instance().addSearchPath(VEXILLA_RESOURCE_DIR "/sd");
    }
    ~ScreenshotStage() {
        pool_.drain();
        eng::Stage::instance().reset();
        eng::Files::instance().setSearchPaths(savedPaths_);
    }
    ScreenshotStage(const ScreenshotStage&) = delete;
    ScreenshotStage& operator=(const ScreenshotStage&) = delete;

    [[nodiscard]] bool hasDevice() const { return device_ != nullptr; }
    // Draws the running scene; writes it under screenshots/ in the test's folder too.
    eng::Image capture(const std::string& name) {
        eng::Stage& stage = eng::Stage::instance();
        std::filesystem::create_directories("screenshots");
        stage.saveScreenshot("screenshots/" + name);
        return device_->readPixels();
    }
    // Pixels within `tolerance` of `color` in every channel.
    static int countPixels(const eng::Image& image, eng::Color3B color, int tolerance) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.pixel(x, y);
                if (std::abs(p[0] - color.r) <= tolerance && std::abs(p[1] - color.g) <= tolerance &&
                    std::abs(p[2] - color.b) <= tolerance)
                    ++count;
            }
        return count;
    }

private:
    std::vector<std::string> savedPaths_ = eng::Files::instance().getSearchPaths();
    std::unique_ptr<eng::SdlRenderDevice> device_;
    eng::SdlTextRasterizer rasterizer_;
    eng::AutoreleasePool pool_;
};

}  // namespace markup_test
