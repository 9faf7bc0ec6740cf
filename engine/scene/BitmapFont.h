#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace eng {

// A bitmap font in the text .fnt format: glyph rectangles on page pictures, advances, kerning.
// Loaded once per file and shared by labels. Units are page pixels.
class BitmapFont : public Object {
  public:
    struct Glyph {
        Rect source;  // on the page, y downwards from the top
        float xOffset = 0;
        float yOffset = 0;  // from the line's top to the glyph's top
        float xAdvance = 0;
        int page = 0;
    };

    // The shared font of a file (through the search paths), or null with a line on stderr when
    // it is missing or malformed or a page picture cannot be loaded.
    static BitmapFont* fontForFile(const std::string& fntFile);
    // Parses .fnt text; page pictures are not loaded (for tests and tools).
    static BitmapFont* parse(const std::string& text);
    static void purgeCache();

    [[nodiscard]] float getLineHeight() const { return lineHeight_; }
    [[nodiscard]] float getBase() const { return base_; }
    [[nodiscard]] float getSize() const { return size_; }
    [[nodiscard]] const Glyph* glyph(char32_t codePoint) const;
    [[nodiscard]] float kerning(char32_t first, char32_t second) const;
    [[nodiscard]] Texture* page(int index) const;
    [[nodiscard]] const std::vector<std::string>& pageFiles() const { return pageFiles_; }
    // The advance width of one line of UTF-8 text.
    [[nodiscard]] float measure(const std::string& utf8) const;

  private:
    bool parseText(const std::string& text);
    bool loadPages(const std::string& folder);

    float lineHeight_ = 0;
    float base_ = 0;
    float size_ = 0;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
    std::vector<std::string> pageFiles_;
    std::vector<Ptr<Texture>> pages_;
};

}  // namespace eng
