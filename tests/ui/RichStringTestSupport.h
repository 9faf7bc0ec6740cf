#pragma once

// A stage for rich-text and table tests: a headless render device (so pictures load) and the
// test pictures on the search path. With fixed widths, text comes from the font-free
// rasterizer and line breaks can be asserted; as in the game, a 640 × 960 frame shows the
// 320 × 480 design resolution with real fonts, and screenshots can be taken.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "tests/support/SavedFileLocations.h"
#include "tests/ui/RichStringRasterizer.h"

namespace markup_test {

class MarkupStage {
  public:
    enum class Text { FixedWidth, RealFonts };

    explicit MarkupStage(Text text = Text::FixedWidth) {
        eng::Stage& stage = eng::Stage::instance();
        if (text == Text::RealFonts) {
            realFonts_ = std::make_unique<eng::SdlTextRasterizer>();
            device_ = eng::SdlRenderDevice::createHeadless(640, 960);
            stage.setFrameSize({640, 960});
            stage.setDesignResolutionSize(320, 480);
            stage.setTextRasterizer(realFonts_.get());
        } else {
            device_ = eng::SdlRenderDevice::createHeadless(320, 480);
            stage.setTextRasterizer(&rasterizer);
        }
        stage.setRenderDevice(device_.get());
        stage.setPngWriter([](const eng::Image& image, const std::string& path) {
            return eng::savePng(image, path);
        });
        eng::Files::instance().addSearchPath(std::string(VEXILLA_TEST_DATA_DIR) + "/markup", true);
        eng::Files::instance().addSearchPath(VEXILLA_RESOURCE_DIR "/sd");
    }
    ~MarkupStage() {
        pool_.drain();
        eng::Stage::instance().reset();
    }
    MarkupStage(const MarkupStage&) = delete;
    MarkupStage& operator=(const MarkupStage&) = delete;

    [[nodiscard]] bool hasDevice() const { return device_ != nullptr; }

    // A running scene with a plain page of `background` colour.
    static eng::Scene* runScene(eng::Color4B background = {255, 255, 255, 255}) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::ColorLayer::create(background, 320, 480));
        eng::Stage::instance().runWithScene(scene);
        return scene;
    }
    // Draws the running scene; writes it under screenshots/ in the test's folder too.
    eng::Image capture(const std::string& name) {
        std::filesystem::create_directories("screenshots");
        eng::Stage::instance().saveScreenshot("screenshots/" + name);
        return device_->readPixels();
    }
    // Pixels within `tolerance` of `color` in every channel.
    static int countPixels(const eng::Image& image, eng::Color3B color, int tolerance) {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.pixel(x, y);
                if (std::abs(p[0] - color.r) <= tolerance &&
                    std::abs(p[1] - color.g) <= tolerance && std::abs(p[2] - color.b) <= tolerance)
                    ++count;
            }
        return count;
    }

    FixedWidthRasterizer rasterizer;

  private:
    SavedFileLocations savedFiles_;
    std::unique_ptr<eng::SdlTextRasterizer> realFonts_;
    std::unique_ptr<eng::SdlRenderDevice> device_;
    eng::AutoreleasePool pool_;
};

}  // namespace markup_test
