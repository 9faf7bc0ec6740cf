#pragma once

// A stage for rich-text and table tests: a headless render device (so pictures load), the test
// pictures on the search path, and a text rasterizer whose widths are exact and font-free, so
// that line breaks can be asserted: every letter is half the font size wide and a line is one
// font size high.
#include <memory>
#include <string>

#include "engine/backend/SdlRenderDevice.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "play/Letters.h"

namespace markup_test {

class FixedWidthRasterizer : public eng::TextRasterizer {
public:
    static float widthOf(const std::string& text, float size) {
        return static_cast<float>(utf8_letters(text).size()) * size * 0.5f;
    }
    eng::TextMetrics measure(const eng::FontSpec& font, const std::string& utf8) override {
        ++measureCount;
        return {widthOf(utf8, font.size), font.size * 0.8f, font.size * 0.2f, font.size};
    }
    eng::Image render(const eng::FontSpec& font, const std::string& utf8) override {
        int width = std::max(1, static_cast<int>(widthOf(utf8, font.size)));
        int height = std::max(1, static_cast<int>(font.size));
        eng::Image image(width, height);
        for (int y = height / 4; y < height - height / 4; ++y)
            for (int x = 0; x < width; ++x) {
                // Letters as solid blocks with a one-pixel gap, blanks left empty.
                if (x % std::max(1, static_cast<int>(font.size * 0.5f)) == 0) continue;
                std::uint8_t* p = image.pixel(x, y);
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        return image;
    }
    int measureCount = 0;
};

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

}  // namespace markup_test
