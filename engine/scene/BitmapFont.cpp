/*
 * Turns .fnt text into glyph, kerning and page tables and shares the finished fonts by full path.
 * fontForFile looks in the cache, then reads and parses the text, then loads the page pictures
 * from the font's own folder through the stage's texture cache. Lookups afterwards work on those
 * tables alone, in page pixels; converting to points is left to the caller.
 */
#include "engine/scene/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/Utf8.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TextLayout.h"
#include "engine/storage/Files.h"

namespace eng {
namespace {

// The key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> parsePairs(const std::string& line) {
    std::map<std::string, std::string> pairs;
    // Skips the tag; a line without a space has no pairs. For example, page id=0 file="a b.png"
    // gives id as 0 and file as a b.png, the quotes letting the space through.
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        std::size_t valueStart = eq + 1;
        std::string value;
        if (valueStart < line.size() && line[valueStart] == '"') {
            std::size_t close = line.find('"', valueStart + 1);
            // Without a closing quote the value takes the rest of the line, and i then lies past
            // the end, which stops the loop.
            if (close == std::string::npos) close = line.size();
            value = line.substr(valueStart + 1, close - valueStart - 1);
            i = close + 1;
        } else {
            std::size_t end = line.find(' ', valueStart);
            value = line.substr(valueStart,
                                end == std::string::npos ? std::string::npos : end - valueStart);
            // At the last value this is npos, which ends the loop.
            i = end;
        }
        pairs[key] = value;
    }
    return pairs;
}

// Reads a missing key, or text that is not a number, as 0, so optional fields need no check by the
// caller.
float number(const std::map<std::string, std::string>& pairs, const char* key) {
    auto found = pairs.find(key);
    if (found == pairs.end()) return 0.0f;
    float value = std::strtof(found->second.c_str(), nullptr);
    // Sizes and offsets of a real font are small; anything else is damage.
    return std::isfinite(value) ? std::clamp(value, -1e6f, 1e6f) : 0.0f;
}

// A whole number in [0, limit], or -1 when the key is missing or out of range.
long index(const std::map<std::string, std::string>& pairs, const char* key, long limit) {
    auto found = pairs.find(key);
    if (found == pairs.end()) return -1;
    long value = std::strtol(found->second.c_str(), nullptr, 10);
    return value >= 0 && value <= limit ? value : -1;
}

// The limit is inclusive, so page ids run from 0 to 64. It also bounds the resize in parseText,
// where a damaged id could otherwise ask for a huge vector.
constexpr long kMaxPages = 64;
constexpr long kMaxCodePoint = 0x10FFFF;

// The map is built on the first call, so it does not depend on the initialisation order of other
// static objects.
std::map<std::string, Ptr<BitmapFont>>& cache() {
    static std::map<std::string, Ptr<BitmapFont>> fonts;
    return fonts;
}

}  // namespace

BitmapFont* BitmapFont::parse(const std::string& text) {
    return createAutoreleased(new BitmapFont, [&](BitmapFont* f) { return f->parseText(text); });
}

// Reads line by line and ignores tags it does not know. The font is refused when a page id is
// invalid, when no glyph was read, or when the last common line has no positive line height.
bool BitmapFont::parseText(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    bool haveCommon = false;
    while (std::getline(in, line)) {
        // Files with Windows line endings leave a carriage return here, which would otherwise
        // become part of an unquoted last value such as a page's file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string tag = line.substr(0, line.find(' '));
        auto pairs = parsePairs(line);
        if (tag == "info") {
            // The sign is dropped: -32 and 32 both give 32.
            size_ = std::abs(number(pairs, "size"));
        } else if (tag == "common") {
            lineHeight_ = number(pairs, "lineHeight");
            base_ = number(pairs, "base");
            haveCommon = lineHeight_ > 0;
        } else if (tag == "page") {
            long id = index(pairs, "id", kMaxPages);
            if (id < 0) return false;
            auto slot = static_cast<std::size_t>(id);
            // Pages may come in any order, since the id chooses the slot. Ids 0 and 2 alone leave
            // slot 1 with an empty name.
            if (pageFiles_.size() <= slot) pageFiles_.resize(slot + 1);
            pageFiles_[slot] = pairs["file"];
        } else if (tag == "char") {
            long id = index(pairs, "id", kMaxCodePoint);
            // A bad character id costs just that glyph, whereas a bad page id above fails the
            // whole font.
            if (id < 0) continue;
            Glyph g;
            g.source = Rect(number(pairs, "x"), number(pairs, "y"), number(pairs, "width"),
                            number(pairs, "height"));
            g.xOffset = number(pairs, "xoffset");
            g.yOffset = number(pairs, "yoffset");
            g.xAdvance = number(pairs, "xadvance");
            // A missing or invalid page gives -1, which becomes page 0.
            g.page = static_cast<int>(std::max(0L, index(pairs, "page", kMaxPages)));
            glyphs_[static_cast<char32_t>(id)] = g;
        } else if (tag == "kerning") {
            long first = index(pairs, "first", kMaxCodePoint),
                 second = index(pairs, "second", kMaxCodePoint);
            if (first >= 0 && second >= 0)
                kerning_[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] =
                    number(pairs, "amount");
        }
    }
    return haveCommon && !glyphs_.empty();
}

// Appends in slot order, so that a glyph's page number indexes pages_ directly. The references
// held there also keep trimUnusedTextures from dropping the pages while the font lives.
bool BitmapFont::loadPages(const std::string& folder) {
    for (const std::string& file : pageFiles_) {
        Texture* texture = Stage::instance().getTextureCache()->addImage(folder + file);
        if (!texture) return false;
        pages_.emplace_back(texture);
    }
    return !pages_.empty();
}

BitmapFont* BitmapFont::fontForFile(const std::string& fntFile) {
    std::string fullPath = Files::instance().fullPathForFilename(fntFile);
    if (auto found = cache().find(fullPath); !fullPath.empty() && found != cache().end())
        return found->second;
    auto text = fullPath.empty() ? std::nullopt : Files::instance().readText(fullPath);
    if (!text) {
        std::fprintf(stderr, "BitmapFont: font file not found: %s\n", fntFile.c_str());
        return nullptr;
    }
    BitmapFont* font = parse(*text);
    // Keeps the slash: fonts/a.fnt gives fonts/. Without a slash, npos + 1 wraps round to 0 and
    // the folder is empty.
    std::string folder = fullPath.substr(0, fullPath.find_last_of('/') + 1);
    if (!font || !font->loadPages(folder)) {
        std::fprintf(stderr, "BitmapFont: cannot load font %s\n", fullPath.c_str());
        return nullptr;
    }
    // Stored after the pages have loaded, so a font that failed is tried again at the next call.
    // This reference keeps the font alive for later callers.
    cache()[fullPath] = font;
    return font;
}

// Fonts still held elsewhere live on; the next fontForFile loads a separate new object.
void BitmapFont::purgeCache() { cache().clear(); }

const BitmapFont::Glyph* BitmapFont::glyph(char32_t codePoint) const {
    auto found = glyphs_.find(codePoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// Order matters: the pair A, V is a different entry from V, A.
float BitmapFont::kerning(char32_t first, char32_t second) const {
    auto found = kerning_.find({first, second});
    return found == kerning_.end() ? 0.0f : found->second;
}

// The range check is needed because parsing does not compare a glyph's page with the number of
// pages loaded.
Texture* BitmapFont::page(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(index)];
}

float BitmapFont::measure(const std::string& utf8) const {
    float width = 0;
    char32_t previous = 0;
    for (char32_t c : utf8::decode(utf8)) {
        const Glyph* g = glyph(c);
        // A character without a glyph takes no width and leaves previous alone, so kerning applies
        // across it. Label::layoutGlyphs must step in the same way, or lines would not match their
        // measured widths.
        if (!g) continue;
        // Advances of 10 and 12 with a kerning of -2 between them measure 20.
        width += kerning(previous, c) + g->xAdvance;
        previous = c;
    }
    return width;
}

}  // namespace eng
