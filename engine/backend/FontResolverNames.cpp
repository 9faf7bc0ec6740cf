#include <algorithm>
#include <cctype>

#include "engine/backend/FontResolver.h"

// The name rules both font resolvers share (fontconfig's on the desktop, the content's in the
// browser).
namespace eng {

std::string FontResolver::lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool FontResolver::isGenericFamily(const std::string& family) {
    std::string lower = lowercase(family);
    for (const char* generic : {"sans-serif", "sans", "serif", "monospace", "mono", "system-ui"})
        if (lower == generic) return true;
    return false;
}

bool FontResolver::isFontFileName(const std::string& name) {
    std::string lower = lowercase(name);
    return endsWith(lower, ".ttf") || endsWith(lower, ".otf") || endsWith(lower, ".ttc");
}

std::string FontResolver::fontconfigLanguage(const std::string& code) {
    std::string tag = lowercase(code);
    std::replace(tag.begin(), tag.end(), '_', '-');
    // Chinese is told apart by script or region; fontconfig knows the regions.
    if (tag == "zh" || tag.rfind("zh-hans", 0) == 0 || tag == "zh-sg") return "zh-cn";
    if (tag.rfind("zh-hant", 0) == 0) return "zh-tw";
    if (tag.rfind("zh-mo", 0) == 0) return "zh-hk";
    return tag;
}

}  // namespace eng
