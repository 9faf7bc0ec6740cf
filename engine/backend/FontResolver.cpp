#include "engine/backend/FontResolver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <fontconfig/fontconfig.h>

namespace eng {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// True when any of the matched font's family names is the requested one.
bool hasFamily(FcPattern* font, const std::string& family) {
    std::string wanted = lowercase(family);
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (lowercase(reinterpret_cast<const char*>(value)) == wanted) return true;
    return false;
}

// Fontconfig's generic names stand for whatever the configuration prefers.
bool isGenericFamily(const std::string& family) {
    std::string lower = lowercase(family);
    for (const char* generic : {"sans-serif", "sans", "serif", "monospace", "mono", "system-ui"})
        if (lower == generic) return true;
    return false;
}

}  // namespace

FontResolver::FontResolver() : config_(FcInitLoadConfigAndFonts()) {
    if (!config_) std::fprintf(stderr, "text: fontconfig could not load its configuration\n");
}

FontResolver::~FontResolver() {
    if (config_) FcConfigDestroy(config_);
}

bool FontResolver::isFontFileName(const std::string& name) {
    std::string lower = lowercase(name);
    return endsWith(lower, ".ttf") || endsWith(lower, ".otf") || endsWith(lower, ".ttc");
}

std::optional<FontFace> FontResolver::resolve(const std::string& name, bool italic) {
    std::string key = (italic ? "i:" : "r:") + name;
    if (auto found = byName_.find(key); found != byName_.end()) return found->second;

    std::optional<FontFace> face;
    if (isFontFileName(name)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(name, error)) {
            face = FontFace{name, 0};
        } else {
            std::fprintf(stderr, "text: font file %s not found, using the default font\n",
                         name.c_str());
            face = match("", 0, italic, nullptr);
        }
    } else {
        std::string matchedFamily;
        face = match(name, 0, italic, &matchedFamily);
        if (face && !name.empty() && !isGenericFamily(name) && matchedFamily.empty() &&
            reported_.insert(name).second)
            std::fprintf(stderr, "text: font \"%s\" is not installed, using %s\n", name.c_str(),
                         face->file.c_str());
    }
    if (!face) std::fprintf(stderr, "text: no scalable font is installed\n");
    byName_[key] = face;
    return face;
}

std::optional<FontFace> FontResolver::faceWithCharacter(char32_t character, bool italic) {
    return match("", character, italic, nullptr);
}

// Asks fontconfig for the best scalable font of `family` (default when empty) that has
// `character` (any when 0). `matchedFamily` receives the family when the font really is it.
std::optional<FontFace> FontResolver::match(const std::string& family, char32_t character,
                                            bool italic, std::string* matchedFamily) {
    if (!config_) return std::nullopt;
    PatternPtr pattern(FcPatternCreate());
    if (!family.empty())
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (italic) FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ITALIC);
    if (character != 0) {
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, character);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
        FcCharSetDestroy(wanted);
    }
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr font(FcFontMatch(config_, pattern.get(), &result));
    if (!font) return std::nullopt;
    if (character != 0) {
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(font.get(), FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, character))
            return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    int index = 0;
    FcPatternGetInteger(font.get(), FC_INDEX, 0, &index);
    if (matchedFamily && !family.empty() && hasFamily(font.get(), family))
        *matchedFamily = family;
    return FontFace{reinterpret_cast<const char*>(file), index};
}

}  // namespace eng
