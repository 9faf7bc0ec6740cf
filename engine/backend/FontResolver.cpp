/*
 * Finds font files through fontconfig. resolve turns a font name or a font file's path into a face
 * and caches the answer, while faceWithCharacter looks for a font that contains a given character;
 * both end in match, which builds the query and reads the result. addApplicationFonts extends the
 * configuration they search and therefore empties the cache. Without a configuration match finds
 * nothing, and only existing font files named directly still resolve.
 */
#include "engine/backend/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace eng {
namespace {

// Lets unique_ptr release patterns, so the early returns in match do not leak them.
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The families a substituted pattern asks for before the generic fallbacks: the requested one
// and the aliases the configuration gives it.
std::vector<std::string> requestedFamilies(FcPattern* pattern) {
    std::vector<std::string> families;
    FcChar8* value = nullptr;
    // A pattern holds several values per property; the index runs until fontconfig reports no
    // further match. The strings belong to the pattern, so they are copied, not freed.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        std::string family = FontResolver::lowercase(reinterpret_cast<const char*>(value));
        // Families from the first generic one onwards are fallbacks; counting them would make any
        // substitute look like the requested font.
        if (FontResolver::isGenericFamily(family)) break;
        families.push_back(family);
    }
    return families;
}

// True when any of the matched font's family names is one of `wanted` (lower case).
bool hasFamily(FcPattern* font, const std::vector<std::string>& wanted) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        std::string family = FontResolver::lowercase(reinterpret_cast<const char*>(value));
        if (std::find(wanted.begin(), wanted.end(), family) != wanted.end()) return true;
    }
    return false;
}

}  // namespace

FontResolver::FontResolver() : config_(FcInitLoadConfigAndFonts()) {
    if (!config_) std::fprintf(stderr, "text: fontconfig could not load its configuration\n");
}

FontResolver::~FontResolver() {
    if (config_) FcConfigDestroy(config_);
}

std::optional<FontFace> FontResolver::resolve(const std::string& name, bool italic,
                                              const std::string& language) {
    const std::string tag = fontconfigLanguage(language);
    // Style and language are part of the key because the same name can lead to different files for
    // them. A failed search is stored as well, so its message is not repeated for each request.
    std::string key = (italic ? "i:" : "r:") + tag + ':' + name;
    if (auto found = byName_.find(key); found != byName_.end()) return found->second;

    std::optional<FontFace> face;
    if (isFontFileName(name)) {
        // With an error code the check reports failure by returning false instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(name, error)) {
            face = FontFace{name, 0};
        } else {
            std::fprintf(stderr, "text: font file %s not found, using the default font\n",
                         name.c_str());
            // An empty family asks for the default font.
            face = match("", 0, italic, {}, nullptr);
        }
    } else {
        std::string matchedFamily;
        face = match(name, 0, italic, tag, &matchedFamily);
        // matchedFamily stays empty when fontconfig offered a substitute. The insert comes last,
        // so a name is recorded only when its message is printed, and then once for all styles and
        // languages.
        if (face && !name.empty() && !isGenericFamily(name) && matchedFamily.empty() &&
            reported_.insert(name).second)
            std::fprintf(stderr, "text: font \"%s\" is not installed, using %s\n", name.c_str(),
                         face->file.c_str());
    }
    if (!face) std::fprintf(stderr, "text: no scalable font is installed\n");
    byName_[key] = face;
    return face;
}

bool FontResolver::addApplicationFonts(const std::string& configFile) {
    if (!config_) return false;
    if (loadedConfigs_.count(configFile)) return true;  // aliases must not pile up
    const std::string folder = std::filesystem::path(configFile).parent_path().string();
    const auto* file = reinterpret_cast<const FcChar8*>(configFile.c_str());
    // The steps run in order and stop at the first failure: the file must exist, its rules are
    // loaded, then the fonts in its folder are added. A failed attempt is not recorded, so a later
    // call tries again.
    if (!std::filesystem::is_regular_file(configFile) ||
        !FcConfigParseAndLoad(config_, file, FcTrue) ||
        !FcConfigAppFontAddDir(config_, reinterpret_cast<const FcChar8*>(folder.c_str()))) {
        std::fprintf(stderr, "text: cannot load the fonts of %s\n", configFile.c_str());
        return false;
    }
    loadedConfigs_.insert(configFile);
    // Earlier answers, failures and substitutes included, may change now that more fonts are
    // known.
    byName_.clear();
    reported_.clear();
    return true;
}

std::optional<FontFace> FontResolver::faceWithCharacter(char32_t character, bool italic,
                                                        const std::string& language) {
    return match("", character, italic, fontconfigLanguage(language), nullptr);
}

// Asks fontconfig for the best scalable font of `family` (default when empty) that has
// `character` (any when 0), preferring one for the fontconfig `language` tag when given.
// `matchedFamily` receives the family when the font really is it.
std::optional<FontFace> FontResolver::match(const std::string& family, char32_t character,
                                            bool italic, const std::string& language,
                                            std::string* matchedFamily) {
    if (!config_) return std::nullopt;
    PatternPtr pattern(FcPatternCreate());
    if (!family.empty())
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (italic) FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ITALIC);
    if (!language.empty())
        FcPatternAddString(pattern.get(), FC_LANG,
                           reinterpret_cast<const FcChar8*>(language.c_str()));
    if (character != 0) {
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, character);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
        // The pattern holds its own reference to the set, so this one is released here.
        FcCharSetDestroy(wanted);
    }
    // Substitution adds the configured aliases and fallbacks to the pattern. It has to precede
    // requestedFamilies, which reads those aliases, and FcFontMatch, which expects a pattern
    // prepared by both calls.
    FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    const std::vector<std::string> wanted =
        family.empty() ? std::vector<std::string>{} : requestedFamilies(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr font(FcFontMatch(config_, pattern.get(), &result));
    if (!font) return std::nullopt;
    // FcFontMatch returns the closest font even if it lacks the character, so the coverage is
    // checked here; otherwise the caller would get a face that cannot show it.
    if (character != 0) {
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(font.get(), FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, character))
            return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    // One file can hold several faces; the index stays 0 if the pattern names none.
    int index = 0;
    FcPatternGetInteger(font.get(), FC_INDEX, 0, &index);
    // An alias counts as the requested font, but the name handed back is the one asked for. For a
    // substitute the string is left untouched, which resolve takes as not installed.
    if (matchedFamily && !family.empty() && hasFamily(font.get(), wanted)) *matchedFamily = family;
    return FontFace{reinterpret_cast<const char*>(file), index};
}

}  // namespace eng
