#pragma once

#include <memory>
#include <string>

#include "engine/render/TextRasterizer.h"

namespace eng {

// Text through SDL_ttf with fonts found by fontconfig. Characters the label's font lacks are
// drawn with a font that has them, so that one line can mix Latin, Greek, Cyrillic, Japanese,
// Chinese and Korean. The line box (ascent, descent, line height) is the primary font's, so a
// given font and size always give the same height whatever the text. Opened fonts are kept per
// file and size.
class SdlTextRasterizer : public TextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    [[nodiscard]] TextMetrics measure(const FontSpec& font, const std::string& utf8) override;
    [[nodiscard]] Image render(const FontSpec& font, const std::string& utf8) override;
    bool addApplicationFonts(const std::string& fontConfigFile) override;

private:
    class Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace eng
