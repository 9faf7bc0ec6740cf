#pragma once
// What the content tests share: the interface languages in the game's loading order, the
// shipped string tables read with the game's own parser, and the code points of UTF-8 text.

#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "services/Letters.h"
#include "services/StringTableParser.h"
#include "ui/Settings.h"

namespace content_test {

// The game's own list (there is no other copy).
inline const std::vector<std::string>& kLanguages = Settings::languageCodes();

// The table of "localization/<file>.strings" through the search paths; empty when it is missing.
inline StringTable readTable(const std::string& file) {
    StringTable result;
    auto text = eng::Files::instance().readText("localization/" + file + ".strings");
    if (text) StringTableParser::parse(*text, result);
    return result;
}

// The code point of a one-letter UTF-8 string.
inline char32_t codePoint(const std::string& letter) {
    auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(letter[i]));
    };
    if (letter.size() == 1) return byte(0);
    if (letter.size() == 2) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    if (letter.size() == 3)
        return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
           (byte(3) & 0x3F);
}

// Every code point of a UTF-8 text, split as the game splits letters.
inline std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> result;
    for (const std::string& letter : utf8_letters(text)) result.push_back(codePoint(letter));
    return result;
}

}  // namespace content_test
