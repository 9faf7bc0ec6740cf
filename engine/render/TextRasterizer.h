#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/Image.h"

namespace eng {

// What a label asks for: a font by system name ("Futura") or by the full path of a TrueType
// file, a size in pixels, and italics. An empty name asks for the default font. `language` (a
// language code such as "zh", "ja" or "zh-TW"; empty for none) picks between the regional forms
// of a fallback font: Chinese text is drawn with a Chinese face, not a Japanese one.
struct FontSpec {
    FontSpec() = default;
    FontSpec(std::string fontName, float fontSize, bool isItalic = false,
             std::string languageCode = {})
        : name(std::move(fontName)),
          size(fontSize),
          italic(isItalic),
          language(std::move(languageCode)) {}

    std::string name;
    float size = 12;
    bool italic = false;
    std::string language;
    bool operator==(const FontSpec&) const = default;
};

struct TextMetrics {
    float width = 0;       // advance width of the line
    float ascent = 0;      // above the baseline
    float descent = 0;     // below the baseline (positive)
    float lineHeight = 0;  // recommended distance between baselines
};

// One line of a picture of several lines: its text and the band it is centred in, in pixels
// from the picture's top left corner.
struct PlacedLine {
    std::string utf8;
    float left = 0;
    float top = 0;
    float height = 0;
};

// Measures and renders one line of UTF-8 text. Implemented by the backend with real fonts found
// through fontconfig and per-glyph fallback, so that any script of the game's languages shows.
// An unknown font name falls back to the default font; it never fails.
class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    [[nodiscard]] virtual TextMetrics measure(const FontSpec& font, const std::string& utf8) = 0;
    // White text on a transparent background, as tall as the font's line height.
    [[nodiscard]] virtual Image render(const FontSpec& font, const std::string& utf8) = 0;
    // Text in `colour` on a transparent picture of width × height: every line as render draws
    // it, centred vertically in its band and cut at the picture's edges; where lines overlap,
    // the stronger coverage shows. The colour is that of white text tinted by it. Backends draw
    // the lines straight into the picture; this one renders each line and copies it in.
    [[nodiscard]] virtual Image renderLines(const FontSpec& font,
                                            const std::vector<PlacedLine>& lines, int width,
                                            int height, Color3B colour);
    // Adds the game's own fonts: the font configuration file (name aliases) and the fonts in its
    // folder. False when the backend has no such notion or the file cannot be used.
    virtual bool addApplicationFonts(const std::string& fontConfigFile) {
        (void)fontConfigFile;
        return false;
    }
};

}  // namespace eng
