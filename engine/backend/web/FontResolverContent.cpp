// The browser's font resolver: no fontconfig and no installed fonts, only the game's own. Its
// font configuration file names the fonts' aliases (a <family> followed by the <prefer> list of
// the families it stands for) and the faces some languages take instead (a <match> testing a
// family and a lang, whose <edit> names the face), and every font file in that file's folder is
// read for its family name. A character missing from the chosen font is looked for in the
// language's face first, then in the content's fonts in the order the aliases prefer them.
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/backend/FontResolver.h"

namespace eng {
namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

FontPtr openFace(const FontFace& face) {
    return FontPtr(TTF_OpenFontIndex(face.file.c_str(), 12, face.index));
}

// The text of every <tag ...>...</tag> inside `xml`, in order (the tag may have attributes).
std::vector<std::string> elementTexts(const std::string& xml, const std::string& tag) {
    std::vector<std::string> texts;
    const std::string open = "<" + tag, close = "</" + tag + ">";
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at)) {
        at += open.size();
        if (at >= xml.size() ||
            (xml[at] != '>' && !std::isspace(static_cast<unsigned char>(xml[at]))))
            continue;  // another tag that starts with the same letters
        const std::size_t start = xml.find('>', at);
        const std::size_t end = xml.find(close, start);
        if (start == std::string::npos || end == std::string::npos) break;
        texts.push_back(xml.substr(start + 1, end - start - 1));
        at = end + close.size();
    }
    return texts;
}

// Each <alias>: its first <family> stands for the families of its <prefer> list.
std::unordered_map<std::string, std::vector<std::string>> readAliases(const std::string& xml) {
    std::unordered_map<std::string, std::vector<std::string>> aliases;
    for (const std::string& alias : elementTexts(xml, "alias")) {
        const std::size_t prefer = alias.find("<prefer>");
        std::vector<std::string> families = elementTexts(alias.substr(0, prefer), "family");
        if (families.empty() || prefer == std::string::npos) continue;
        std::vector<std::string>& preferred = aliases[FontResolver::lowercase(families.front())];
        for (const std::string& family : elementTexts(alias.substr(prefer), "family"))
            preferred.push_back(FontResolver::lowercase(family));
    }
    return aliases;
}

// The first <string> after `opening` inside `xml`; empty when there is none.
std::string stringAfter(const std::string& xml, const std::string& opening) {
    const std::size_t at = xml.find(opening);
    if (at == std::string::npos) return {};
    std::vector<std::string> strings = elementTexts(xml.substr(at), "string");
    return strings.empty() ? std::string() : strings.front();
}

// Each <match> that gives a family another face in one language: "family|lang" to that face's
// family (lower case).
std::unordered_map<std::string, std::string> readLanguageFaces(const std::string& xml) {
    std::unordered_map<std::string, std::string> faces;
    for (const std::string& match : elementTexts(xml, "match")) {
        const std::string family = stringAfter(match, "<test name=\"family\"");
        const std::string language = stringAfter(match, "<test name=\"lang\"");
        const std::string face = stringAfter(match, "<edit name=\"family\"");
        if (family.empty() || language.empty() || face.empty()) continue;
        faces[FontResolver::lowercase(family) + '|' + FontResolver::lowercase(language)] =
            FontResolver::lowercase(face);
    }
    return faces;
}

}  // namespace

FontResolver::FontResolver() = default;
FontResolver::~FontResolver() = default;

std::optional<FontFace> FontResolver::resolve(const std::string& name, bool italic,
                                              const std::string& language) {
    (void)italic;  // the content has upright faces only; the rasterizer slants them
    const std::string tag = fontconfigLanguage(language);
    const std::string key = tag + ':' + name;
    if (auto found = byName_.find(key); found != byName_.end()) return found->second;
    std::optional<FontFace> face;
    std::error_code error;
    if (isFontFileName(name) && std::filesystem::is_regular_file(name, error)) {
        face = FontFace{name, 0};
    } else {
        if (auto own = languageFaces_.find(lowercase(name) + '|' + tag);
            own != languageFaces_.end())
            face = contentMatch(own->second, 0);
        if (!face) face = contentMatch(isGenericFamily(name) ? std::string() : name, 0);
        if (!face) face = contentMatch("", 0);
        if (face && !name.empty() && !isGenericFamily(name) && reported_.insert(name).second &&
            !contentMatch(name, 0))
            std::fprintf(stderr, "text: font \"%s\" is not in the content, using %s\n",
                         name.c_str(), face->file.c_str());
    }
    if (!face) std::fprintf(stderr, "text: the content holds no font\n");
    byName_[key] = face;
    return face;
}

std::optional<FontFace> FontResolver::faceWithCharacter(char32_t character, bool italic,
                                                        const std::string& language) {
    (void)italic;
    // The language's own face first, so that its text keeps one face.
    const std::string suffix = '|' + fontconfigLanguage(language);
    for (const auto& [rule, family] : languageFaces_) {
        if (rule.size() < suffix.size() ||
            rule.compare(rule.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        if (std::optional<FontFace> face = contentMatch(family, character)) return face;
    }
    return contentMatch("", character);
}

bool FontResolver::addApplicationFonts(const std::string& configFile) {
    if (loadedConfigs_.count(configFile)) return true;
    std::ifstream in(configFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "text: cannot load the fonts of %s\n", configFile.c_str());
        return false;
    }
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto& [alias, families] : readAliases(xml)) aliases_[alias] = families;
    for (auto& [rule, face] : readLanguageFaces(xml)) languageFaces_[rule] = face;

    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(configFile).parent_path(), error))
        if (entry.is_regular_file(error) && isFontFileName(entry.path().filename().string()))
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        FontPtr font = openFace(FontFace{file, 0});
        const char* family = font ? TTF_FontFaceFamilyName(font.get()) : nullptr;
        if (!family) {
            std::fprintf(stderr, "text: %s is no font: %s\n", file.c_str(), TTF_GetError());
            continue;
        }
        contentFonts_.push_back({lowercase(family), FontFace{file, 0}});
    }
    // The order the aliases prefer the families in is the order fallbacks are tried in.
    auto rank = [this](const ContentFont& font) {
        std::size_t best = SIZE_MAX;
        for (const auto& [alias, families] : aliases_) {
            auto at = std::find(families.begin(), families.end(), font.family);
            if (at != families.end())
                best = std::min(best, static_cast<std::size_t>(at - families.begin()));
        }
        return best;
    };
    std::stable_sort(contentFonts_.begin(), contentFonts_.end(),
                     [&](const ContentFont& a, const ContentFont& b) { return rank(a) < rank(b); });
    loadedConfigs_.insert(configFile);
    byName_.clear();
    reported_.clear();
    return true;
}

std::optional<FontFace> FontResolver::contentMatch(const std::string& family,
                                                   char32_t character) const {
    std::vector<std::string> wanted;
    if (!family.empty()) {
        const std::string lower = lowercase(family);
        auto alias = aliases_.find(lower);
        wanted = alias != aliases_.end() ? alias->second : std::vector<std::string>{lower};
    }
    for (const ContentFont& font : contentFonts_) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), font.family) == wanted.end())
            continue;
        if (character == 0) return font.face;
        FontPtr open = openFace(font.face);
        if (open && TTF_GlyphIsProvided32(open.get(), static_cast<Uint32>(character)))
            return font.face;
    }
    return std::nullopt;
}

}  // namespace eng
