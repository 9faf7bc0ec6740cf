// The bitmap font reader and the line breaker on arbitrary bytes. The input is a .fnt text; when
// it parses, its own text is also wrapped with the font's measure at a width taken from the
// first byte. Nothing may crash or hang, and wrapping may only move line breaks: the lines hold
// the same characters as the text, spaces and new lines aside.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Utf8.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/TextLayout.h"

namespace {

// The characters of a text other than spaces and new lines, with malformed bytes normalised.
std::u32string visibleCharacters(const std::string& text) {
    std::u32string out;
    for (char32_t c : eng::utf8::decode(text))
        if (c != U' ' && c != U'\n') out += c;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::AutoreleasePool pool;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::BitmapFont* font = eng::BitmapFont::parse(text);
    if (!font) return 0;
    (void)font->measure(text);
    float width = size > 0 ? float(data[0]) : 0;
    std::string wrappedInput = text.size() > 2000 ? text.substr(0, 2000) : text;
    std::string joined;
    for (const std::string& line : eng::text::wrap(
             wrappedInput, width, [font](const std::string& s) { return font->measure(s); }))
        joined += line;
    if (visibleCharacters(joined) != visibleCharacters(wrappedInput)) {
        std::fprintf(stderr, "BitmapFontFuzz: wrapping changed the text at width %g\n",
                     double(width));
        std::abort();
    }
    return 0;
}
