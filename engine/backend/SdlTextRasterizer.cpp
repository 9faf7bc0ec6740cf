#include "engine/backend/SdlTextRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/backend/FontResolver.h"
#include "engine/backend/MappedFile.h"
#include "engine/backend/SdlHandles.h"
#include "engine/core/Utf8.h"

namespace eng {
namespace {

int pixelSize(const FontSpec& fontSpec) {
    return std::max(1, static_cast<int>(std::lround(fontSpec.size)));
}

bool faceIsItalic(TTF_Font* font) {
    const char* style = TTF_FontFaceStyleName(font);
    if (!style) return false;
    return std::strstr(style, "Italic") || std::strstr(style, "Oblique");
}

bool hasGlyph(TTF_Font* font, char32_t character) {
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(character)) != 0;
}

// Characters that never need a font of their own: the line is one line.
bool isLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000;
}

// The alphabets whose letters a face may hold only a few of (as symbols, like Ω or π in a Latin
// face); 0 for every other character: digits, signs and scripts of their own faces.
int alphabetOf(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
        (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF))
        return 1;
    if ((c >= 0x370 && c <= 0x3FF) || (c >= 0x1F00 && c <= 0x1FFF)) return 2;
    if (c >= 0x400 && c <= 0x52F) return 3;
    return 0;
}

struct Glyph {
    char32_t character;
    TTF_Font* font;
};

// A word's letters of one alphabet come from one face: when some of them need a fallback face
// that holds all of them, the others move to it too, so that a Greek word is not drawn with the
// primary face's stray Ω among the fallback's other letters.
void keepAlphabetsOfAWordInOneFace(std::vector<Glyph>& glyphs, TTF_Font* primary) {
    constexpr int kAlphabets = 4;  // none, Latin, Greek, Cyrillic
    for (std::size_t start = 0; start < glyphs.size();) {
        std::size_t end = start;
        while (end < glyphs.size() && !isSpace(glyphs[end].character)) ++end;
        // The first fallback face each alphabet needs in the word, then whether it holds all.
        std::array<TTF_Font*, kAlphabets> face{};
        for (std::size_t i = start; i < end; ++i) {
            TTF_Font*& first = face[alphabetOf(glyphs[i].character)];
            if (!first && glyphs[i].font != primary) first = glyphs[i].font;
        }
        face[0] = nullptr;  // characters of no alphabet keep their faces
        for (std::size_t i = start; i < end; ++i) {
            TTF_Font*& chosen = face[alphabetOf(glyphs[i].character)];
            if (chosen && !hasGlyph(chosen, glyphs[i].character)) chosen = nullptr;
        }
        for (std::size_t i = start; i < end; ++i) {
            if (TTF_Font* chosen = face[alphabetOf(glyphs[i].character)]) glyphs[i].font = chosen;
        }
        start = end + 1;
    }
}

int runWidth(TTF_Font* font, const std::string& utf8) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

// A stretch of text drawn with one font.
struct SdlTextRasterizer::Run {
    TTF_Font* font = nullptr;
    std::string utf8;
    int width = 0;  // advance width in pixels
};

// The opened fonts and the choice of a font for every character.
class SdlTextRasterizer::Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    TTF_Font* primaryFont(const FontSpec& fontSpec);
    bool addApplicationFonts(const std::string& configFile);
    std::vector<Run> splitIntoRuns(const FontSpec& fontSpec, TTF_Font* primary,
                                   const std::string& utf8);

  private:
    using FontKey = std::tuple<std::string, int, int, bool>;  // file, face index, size, italic

    TTF_Font* openFont(const FontFace& face, int size, bool italic);
    std::shared_ptr<const MappedFile> mapping(const std::string& file);
    TTF_Font* fontForCharacter(TTF_Font* primary, char32_t character, int size, bool italic,
                               const std::string& language);

    bool initialized_ = false;
    FontResolver resolver_;
    // Declared before the fonts: they read from the mappings until they are closed.
    std::map<std::string, std::shared_ptr<const MappedFile>> files_;
    std::map<FontKey, sdl::FontPtr> fonts_;
    // Fallback faces found so far for each language, asked before fontconfig.
    std::map<std::string, std::vector<FontFace>> fallbackFaces_;
    std::map<std::tuple<char32_t, bool, std::string>, bool> unavailable_;
};

SdlTextRasterizer::Fonts::Fonts() {
    initialized_ = TTF_Init() == 0;
    if (!initialized_) std::fprintf(stderr, "text: SDL_ttf failed: %s\n", TTF_GetError());
}

SdlTextRasterizer::Fonts::~Fonts() {
    fonts_.clear();
    if (initialized_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::Fonts::openFont(const FontFace& face, int size, bool italic) {
    FontKey key{face.file, face.index, size, italic};
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
    sdl::FontPtr font;
    auto file = mapping(face.file);
    if (file && file->size() <= static_cast<std::size_t>(INT32_MAX)) {
        SDL_RWops* stream = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
        font.reset(TTF_OpenFontIndexRW(stream, 1, size, face.index));
    } else {
        font.reset(TTF_OpenFontIndex(face.file.c_str(), size, face.index));
    }
    if (!font) {
        std::fprintf(stderr, "text: cannot open font %s: %s\n", face.file.c_str(), TTF_GetError());
    } else if (italic && !faceIsItalic(font.get())) {
        TTF_SetFontStyle(font.get(), TTF_STYLE_ITALIC);  // the face has no italic of its own
    }
    TTF_Font* raw = font.get();
    fonts_[key] = std::move(font);  // failures are remembered too: no retry every frame
    return raw;
}

bool SdlTextRasterizer::Fonts::addApplicationFonts(const std::string& configFile) {
    if (!resolver_.addApplicationFonts(configFile)) return false;
    // The new fonts may hold characters that were missing and be better fallbacks.
    fallbackFaces_.clear();
    unavailable_.clear();
    return true;
}

std::shared_ptr<const MappedFile> SdlTextRasterizer::Fonts::mapping(const std::string& file) {
    auto found = files_.find(file);
    if (found != files_.end()) return found->second;
    return files_[file] = MappedFile::open(file);
}

TTF_Font* SdlTextRasterizer::Fonts::primaryFont(const FontSpec& fontSpec) {
    if (!initialized_) return nullptr;
    int size = pixelSize(fontSpec);
    if (auto face = resolver_.resolve(fontSpec.name, fontSpec.italic, fontSpec.language)) {
        if (TTF_Font* font = openFont(*face, size, fontSpec.italic)) return font;
    }
    // The named file exists but is no font: use the default one.
    if (auto fallback = resolver_.resolve("", fontSpec.italic))
        return openFont(*fallback, size, fontSpec.italic);
    return nullptr;
}

TTF_Font* SdlTextRasterizer::Fonts::fontForCharacter(TTF_Font* primary, char32_t character,
                                                     int size, bool italic,
                                                     const std::string& language) {
    if (hasGlyph(primary, character) || isLineBreak(character)) return primary;
    std::vector<FontFace>& known = fallbackFaces_[language];
    for (const FontFace& face : known) {
        TTF_Font* font = openFont(face, size, italic);
        if (font && hasGlyph(font, character)) return font;
    }
    auto unavailableKey = std::make_tuple(character, italic, language);
    if (unavailable_.count(unavailableKey)) return primary;
    if (auto face = resolver_.faceWithCharacter(character, italic, language)) {
        TTF_Font* font = openFont(*face, size, italic);
        if (font && hasGlyph(font, character)) {
            known.push_back(*face);
            return font;
        }
    }
    unavailable_[unavailableKey] = true;
    return primary;  // no installed font has it: the primary font's missing-glyph box shows
}

std::vector<SdlTextRasterizer::Run> SdlTextRasterizer::Fonts::splitIntoRuns(
    const FontSpec& fontSpec, TTF_Font* primary, const std::string& text) {
    std::vector<Glyph> glyphs;
    int size = pixelSize(fontSpec);
    for (char32_t c : utf8::decode(text)) {
        if (!isLineBreak(c))
            glyphs.push_back(
                {c, fontForCharacter(primary, c, size, fontSpec.italic, fontSpec.language)});
    }
    keepAlphabetsOfAWordInOneFace(glyphs, primary);
    std::vector<Run> runs;
    for (const Glyph& glyph : glyphs) {
        if (runs.empty() || runs.back().font != glyph.font) runs.push_back(Run{glyph.font, {}, 0});
        utf8::append(runs.back().utf8, glyph.character);
    }
    for (Run& run : runs) run.width = runWidth(run.font, run.utf8);
    return runs;
}

namespace {

TextMetrics lineMetrics(TTF_Font* primary) {
    TextMetrics metrics;
    metrics.ascent = static_cast<float>(TTF_FontAscent(primary));
    metrics.descent = static_cast<float>(-TTF_FontDescent(primary));
    metrics.lineHeight =
        static_cast<float>(std::max(TTF_FontLineSkip(primary), TTF_FontHeight(primary)));
    return metrics;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer() : fonts_(std::make_unique<Fonts>()) {}
SdlTextRasterizer::~SdlTextRasterizer() = default;

const SdlTextRasterizer::Shaped& SdlTextRasterizer::shape(const FontSpec& fontSpec,
                                                          const std::string& utf8) {
    std::string key = fontSpec.name;
    key += '\0';
    key.append(reinterpret_cast<const char*>(&fontSpec.size), sizeof fontSpec.size);
    key += fontSpec.italic ? 'i' : 'r';
    key += fontSpec.language;
    key += '\0';
    key += utf8;
    if (auto found = shaped_.find(key); found != shaped_.end()) return found->second;
    if (shaped_.size() >= kShapedLinesKept) shaped_.clear();
    ++linesShaped_;
    Shaped line;
    line.primary = fonts_->primaryFont(fontSpec);
    if (line.primary) {
        line.metrics = lineMetrics(line.primary);
        line.runs = fonts_->splitIntoRuns(fontSpec, line.primary, utf8);
        for (const Run& run : line.runs) line.metrics.width += static_cast<float>(run.width);
    }
    return shaped_.emplace(std::move(key), std::move(line)).first->second;
}

TextMetrics SdlTextRasterizer::measure(const FontSpec& fontSpec, const std::string& utf8) {
    return shape(fontSpec, utf8).metrics;
}

std::size_t SdlTextRasterizer::facesIn(const FontSpec& fontSpec, const std::string& utf8) {
    std::set<const TTF_Font*> faces;
    for (const Run& run : shape(fontSpec, utf8).runs) faces.insert(run.font);
    return faces.size();
}

Image SdlTextRasterizer::render(const FontSpec& fontSpec, const std::string& utf8) {
    const Shaped& line = shape(fontSpec, utf8);
    if (!line.primary) return {};
    float height = line.metrics.lineHeight;
    return renderLines(fontSpec, {PlacedLine{utf8, 0, 0, height}},
                       static_cast<int>(line.metrics.width), static_cast<int>(height),
                       Color3B::WHITE);
}

Image SdlTextRasterizer::renderLines(const FontSpec& fontSpec, const std::vector<PlacedLine>& lines,
                                     int width, int height, Color3B colour) {
    if (width <= 0 || height <= 0) return Image(std::max(width, 0), std::max(height, 0));
    // The runs of a line abut (each is as wide as its measured width) and lines in bands at
    // least a line high, one under the other, never overlap: every run is copied as it is, with
    // no blending. Lines closer than that would overlap, and need the stronger coverage where
    // they do: the general way draws those.
    float bottom = -1e30f;
    for (const PlacedLine& placed : lines) {
        if (placed.utf8.empty()) continue;
        if (placed.top < bottom || placed.height < shape(fontSpec, "").metrics.lineHeight)
            return TextRasterizer::renderLines(fontSpec, lines, width, height, colour);
        bottom = placed.top + placed.height;
    }
    sdl::SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) return Image(width, height);
    // SDL_ttf writes the colour into every pixel of a run and the coverage into its alpha: the
    // same pixels as white text multiplied by the colour.
    SDL_FillRect(picture.get(), nullptr,
                 SDL_MapRGBA(picture->format, colour.r, colour.g, colour.b, 0));
    const SDL_Color ink{colour.r, colour.g, colour.b, 255};
    for (const PlacedLine& placed : lines) {
        if (placed.utf8.empty()) continue;
        const Shaped& line = shape(fontSpec, placed.utf8);
        if (!line.primary) continue;
        int lineHeight = static_cast<int>(line.metrics.lineHeight);
        int top =
            static_cast<int>(std::lround(placed.top + (placed.height - float(lineHeight)) / 2));
        int baseline = top + static_cast<int>(line.metrics.ascent);
        int x = static_cast<int>(std::lround(placed.left));
        for (const Run& run : line.runs) {
            sdl::SurfacePtr rendered(TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), ink));
            if (rendered) {
                SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_NONE);
                SDL_Rect at{x, baseline - TTF_FontAscent(run.font), rendered->w, rendered->h};
                SDL_BlitSurface(rendered.get(), nullptr, picture.get(), &at);
            }
            x += run.width;
        }
    }
    Image image(width, height);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4);
    return image;
}

bool SdlTextRasterizer::addApplicationFonts(const std::string& fontConfigFile) {
    // New fonts may draw lines differently: they are laid out again.
    shaped_.clear();
    return fonts_->addApplicationFonts(fontConfigFile);
}

}  // namespace eng
