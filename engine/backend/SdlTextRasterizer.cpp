#include "engine/backend/SdlTextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include <map>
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

int runWidth(TTF_Font* font, const std::string& utf8) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Copies a rendered run into the line image: coverage goes to alpha, colour stays white.
void blitCoverage(SDL_Surface* rendered, Image& line, int left, int top) {
    sdl::SurfacePtr converted;
    SDL_Surface* source = rendered;
    if (rendered->format->BytesPerPixel != 4 || rendered->format->Amask == 0) {
        converted.reset(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return;
        source = converted.get();
    }
    const Uint32 mask = source->format->Amask;
    const int shift = source->format->Ashift;
    int x0 = std::max(0, -left), x1 = std::min(source->w, line.width - left);
    for (int y = std::max(0, -top); y < source->h && top + y < line.height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(source->pixels) +
                                                          static_cast<std::size_t>(y) * source->pitch);
        for (int x = x0; x < x1; ++x) {
            auto alpha = static_cast<std::uint8_t>((row[x] & mask) >> shift);
            std::uint8_t* target = line.pixel(left + x, top + y);
            target[3] = std::max(target[3], alpha);
        }
    }
}

// A stretch of text drawn with one font.
struct Run {
    TTF_Font* font = nullptr;
    std::string utf8;
    int width = 0;  // advance width in pixels
};

}  // namespace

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
    if (auto face = resolver_.resolve(fontSpec.name, fontSpec.italic)) {
        if (TTF_Font* font = openFont(*face, size, fontSpec.italic)) return font;
    }
    // The named file exists but is no font: use the default one.
    if (auto fallback = resolver_.resolve("", fontSpec.italic)) return openFont(*fallback, size, fontSpec.italic);
    return nullptr;
}

TTF_Font* SdlTextRasterizer::Fonts::fontForCharacter(TTF_Font* primary, char32_t character, int size,
                                                     bool italic, const std::string& language) {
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

std::vector<Run> SdlTextRasterizer::Fonts::splitIntoRuns(const FontSpec& fontSpec,
                                                         TTF_Font* primary,
                                                         const std::string& text) {
    std::vector<Run> runs;
    int size = pixelSize(fontSpec);
    for (char32_t c : utf8::decode(text)) {
        if (isLineBreak(c)) continue;
        TTF_Font* font = fontForCharacter(primary, c, size, fontSpec.italic, fontSpec.language);
        if (runs.empty() || runs.back().font != font) runs.push_back(Run{font, {}, 0});
        utf8::append(runs.back().utf8, c);
    }
    for (Run& run : runs) run.width = runWidth(run.font, run.utf8);
    return runs;
}

namespace {

TextMetrics lineMetrics(TTF_Font* primary) {
    TextMetrics metrics;
    metrics.ascent = static_cast<float>(TTF_FontAscent(primary));
    metrics.descent = static_cast<float>(-TTF_FontDescent(primary));
    metrics.lineHeight = static_cast<float>(std::max(TTF_FontLineSkip(primary),
                                                     TTF_FontHeight(primary)));
    return metrics;
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer() : fonts_(std::make_unique<Fonts>()) {}
SdlTextRasterizer::~SdlTextRasterizer() = default;

TextMetrics SdlTextRasterizer::measure(const FontSpec& fontSpec, const std::string& utf8) {
    TTF_Font* primary = fonts_->primaryFont(fontSpec);
    if (!primary) return {};
    TextMetrics metrics = lineMetrics(primary);
    for (const Run& run : fonts_->splitIntoRuns(fontSpec, primary, utf8))
        metrics.width += static_cast<float>(run.width);
    return metrics;
}

Image SdlTextRasterizer::render(const FontSpec& fontSpec, const std::string& utf8) {
    TTF_Font* primary = fonts_->primaryFont(fontSpec);
    if (!primary) return {};
    TextMetrics metrics = lineMetrics(primary);
    std::vector<Run> runs = fonts_->splitIntoRuns(fontSpec, primary, utf8);
    int width = 0;
    for (const Run& run : runs) width += run.width;
    Image line(width, static_cast<int>(metrics.lineHeight));
    if (line.empty()) return line;
    for (std::size_t i = 0; i < line.pixels.size(); i += 4)
        line.pixels[i] = line.pixels[i + 1] = line.pixels[i + 2] = 255;

    int baseline = static_cast<int>(metrics.ascent);
    int x = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (const Run& run : runs) {
        sdl::SurfacePtr rendered(TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white));
        if (rendered) blitCoverage(rendered.get(), line, x, baseline - TTF_FontAscent(run.font));
        x += run.width;
    }
    return line;
}


bool SdlTextRasterizer::addApplicationFonts(const std::string& fontConfigFile) {
    return fonts_->addApplicationFonts(fontConfigFile);
}

}  // namespace eng
