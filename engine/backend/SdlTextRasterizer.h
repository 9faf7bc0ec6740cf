#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/TextRasterizer.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// Text through SDL_ttf with fonts found by fontconfig. The label's font is resolved with its
// language, so that a configuration can give a language a face that holds all its letters.
// Characters that font still lacks are drawn with a font that has them, so that one line can mix
// Latin, Greek, Cyrillic, Japanese, Chinese and Korean. The line box (ascent, descent, line height)
// is the primary font's, so a given font and size always give the same height whatever the text.
// Opened fonts are kept per file and size. A line is laid out (split into runs of one font and
// measured) once: measuring it and then rendering it, as a label does, reuses the layout of the
// last few hundred lines. Lines are drawn straight into the picture with SDL's surface blits.
class SdlTextRasterizer : public TextRasterizer {
  public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    [[nodiscard]] TextMetrics measure(const FontSpec& font, const std::string& utf8) override;
    [[nodiscard]] Image render(const FontSpec& font, const std::string& utf8) override;
    [[nodiscard]] Image renderLines(const FontSpec& font, const std::vector<PlacedLine>& lines,
                                    int width, int height, Color3B colour) override;
    bool addApplicationFonts(const std::string& fontConfigFile) override;

    // How many lines were laid out so far (a line measured and then rendered counts once).
    [[nodiscard]] unsigned linesShaped() const { return linesShaped_; }
    // How many faces the line is drawn in: 1 when the label's font holds every character, more
    // when some come from fallbacks (a label that mixes faces of different weights).
    [[nodiscard]] std::size_t facesIn(const FontSpec& font, const std::string& utf8);

  private:
    class Fonts;
    struct Run;
    struct Shaped {
        TTF_Font* primary = nullptr;  // null: no font at all
        TextMetrics metrics;
        std::vector<Run> runs;
    };
    static constexpr std::size_t kShapedLinesKept = 512;

    const Shaped& shape(const FontSpec& font, const std::string& utf8);

    std::unique_ptr<Fonts> fonts_;
    std::unordered_map<std::string, Shaped> shaped_;
    unsigned linesShaped_ = 0;
};

}  // namespace eng
