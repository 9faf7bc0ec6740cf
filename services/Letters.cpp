/*
 * Turns text into capitals letter by letter, where a letter is a std::string holding the UTF-8
 * bytes of one code point. One process-wide table of capitals, behind table(), backs the lookups;
 * the upper_ functions and capitalTable() fill it on first use. A string is cut by utf8_letters,
 * each piece goes through upper_letter, and the results are joined. The forms without a language
 * code ask Localization for the current language and pass it on.
 */
#include "services/Letters.h"

#include <cstddef>

#include "services/Localization.h"

namespace {

LetterMap& table() {
    static LetterMap capitals;
    return capitals;
}

// The length of the UTF-8 sequence a lead byte starts, 0 when it cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // The high bits give the length: 0xD0 & 0xE0 is 0xC0, so this Cyrillic lead byte starts 2
    // bytes, while a continuation byte such as 0x80 matches no mask and gives 0.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

void ensureTables() {
    if (table().empty()) prepareTables();
}

}  // namespace

std::vector<std::string> utf8_letters(const std::string& text) {
    std::vector<std::string> letters;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[position]));
        // A zero length would leave position where it is and the loop would never end.
        if (length == 0) break;
        letters.push_back(text.substr(position, length));
        // May pass the end for a sequence cut short; substr has already clamped the piece, and the
        // loop then stops.
        position += length;
    }
    return letters;
}

void addLetters(const std::string& lower, const std::string& upper) {
    std::vector<std::string> lowers = utf8_letters(lower);
    std::vector<std::string> uppers = utf8_letters(upper);
    LetterMap& capitals = table();
    // The pairing is by position, so both rows must list their letters in the same order;
    // try_emplace lets the first capital win.
    for (std::size_t i = 0; i < lowers.size() && i < uppers.size(); ++i)
        capitals.try_emplace(lowers[i], uppers[i]);
}

void prepareTables() {
    addLetters("abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    addLetters("абвгдежзийклмнопрстуфхцчшщъыьэюяґєїі", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯҐЄЇІ");
    addLetters("áéíóúàèìòùäëïöüůÿâêîôûãõœæøåñçёčěňřšžďĺľŕťýășāōğşıąćęłńśźżțőű",
               "ÁÉÍÓÚÀÈÌÒÙÄËÏÖÜŮŸÂÊÎÔÛÃÕŒÆØÅÑÇЁČĚŇŘŠŽĎĹĽŔŤÝĂȘĀŌĞŞIĄĆĘŁŃŚŹŻȚŐŰ");
    // Accented Greek letters, small and capital, lose their accent; the diaeresis stays.
    addLetters("αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώϊϋΆΈΉΊΌΎΏ",
               "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΣΤΥΦΧΨΩΑΕΗΙΟΥΩΪΫΑΕΗΙΟΥΩ");
}

const LetterMap& capitalTable() {
    ensureTables();
    return table();
}

std::string upper_letter(const std::string& letter, const LetterSet& keep, const LetterMap& custom,
                         const std::string& languageCode) {
    ensureTables();
    if (keep.count(letter)) return letter;
    if (languageCode == "tr" && letter == "i") return "İ";
    if (auto it = custom.find(letter); it != custom.end()) return it->second;
    const LetterMap& capitals = table();
    if (auto it = capitals.find(letter); it != capitals.end()) return it->second;
    return letter;
}

std::string upper_string(const std::string& text, const LetterSet& keep, const LetterMap& custom,
                         const std::string& languageCode) {
    ensureTables();
    std::string result;
    result.reserve(text.size());
    for (const std::string& letter : utf8_letters(text))
        result += upper_letter(letter, keep, custom, languageCode);
    return result;
}

std::string upper_letter(const std::string& letter, const LetterSet& keep,
                         const LetterMap& custom) {
    return upper_letter(letter, keep, custom, Localization::getInstance()->getCurrentLanguage());
}

std::string upper_string(const std::string& text, const LetterSet& keep, const LetterMap& custom) {
    return upper_string(text, keep, custom, Localization::getInstance()->getCurrentLanguage());
}
