#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct _FcConfig;

namespace eng {

// A font file and the index of the face inside it (collections hold several).
struct FontFace {
    std::string file;
    int index = 0;
    bool operator==(const FontFace&) const = default;
};

// Finds installed fonts through fontconfig: a family name to its best match, and a font that has
// a given character when the chosen one lacks it. Answers are cached. In the browser there is no
// fontconfig and nothing installed: the fonts are those of the game's content, found from its
// font configuration file (FontResolverContent.cpp).
class FontResolver {
  public:
    FontResolver();
    ~FontResolver();
    FontResolver(const FontResolver&) = delete;
    FontResolver& operator=(const FontResolver&) = delete;

    // A path ending in .ttf/.otf/.ttc is used as it is when it exists; a family name resolves to
    // the best installed match; an unknown name or missing file to the default match (with one
    // line on stderr). Empty only when no scalable font is installed at all. `language` (a
    // language code, empty for none) lets the configuration give a language a face of its own.
    [[nodiscard]] std::optional<FontFace> resolve(const std::string& name, bool italic,
                                                  const std::string& language = {});
    // An installed font that has the character, if any; among several, one made for `language`
    // (a language code such as "zh", "zh-TW" or "ja"; empty for none) is preferred.
    [[nodiscard]] std::optional<FontFace> faceWithCharacter(char32_t character, bool italic,
                                                            const std::string& language = {});
    // Loads a font configuration file (its aliases) and adds the fonts of its folder; earlier
    // answers are forgotten so that names resolve again with the new fonts.
    bool addApplicationFonts(const std::string& configFile);

    [[nodiscard]] static bool isFontFileName(const std::string& name);
    // The fontconfig language tag for a language code: "zh" and "zh-Hans" are "zh-cn",
    // "zh-Hant" is "zh-tw", "pt_BR" is "pt-br"; empty stays empty.
    [[nodiscard]] static std::string fontconfigLanguage(const std::string& code);

    // ASCII letters in lower case (font names and language codes are compared so).
    [[nodiscard]] static std::string lowercase(std::string text);
    // Generic names ("sans-serif") stand for whatever the configuration prefers.
    [[nodiscard]] static bool isGenericFamily(const std::string& family);

  private:
#ifdef __EMSCRIPTEN__
    // A font file of the game's content and its family name (lower case).
    struct ContentFont {
        std::string family;
        FontFace face;
    };
    // The first content font of `family` (or of the families its alias prefers, in order; any
    // when empty) that has `character` (any when 0).
    std::optional<FontFace> contentMatch(const std::string& family, char32_t character) const;

    std::vector<ContentFont> contentFonts_;  // in the order the configuration prefers them
    std::unordered_map<std::string, std::vector<std::string>> aliases_;  // lower case
    // "family|language tag" to the face that language takes instead (lower case).
    std::unordered_map<std::string, std::string> languageFaces_;
#else
    std::optional<FontFace> match(const std::string& family, char32_t character, bool italic,
                                  const std::string& language, std::string* matchedFamily);

    _FcConfig* config_ = nullptr;
#endif
    std::unordered_map<std::string, std::optional<FontFace>> byName_;
    std::unordered_set<std::string> reported_;
    std::unordered_set<std::string> loadedConfigs_;
};

}  // namespace eng
