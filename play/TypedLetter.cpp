#include "play/TypedLetter.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/core/Utf8.h"

namespace typed_letter {

namespace {

// Accented capitals of the game's alphabets and the letter under the accent. The Turkish dotted
// capital İ is no accented I: the capital rules tell the two apart.
const std::unordered_map<std::string, std::string>& baseLetters() {
    static const std::unordered_map<std::string, std::string> table = [] {
        std::unordered_map<std::string, std::string> bases;
        const std::vector<std::string> accented =
            utf8_letters("ÁÉÍÓÚÀÈÌÒÙÄËÏÖÜŮŸÂÊÎÔÛÃÕÅØÑÇČĚŇŘŠŽĎĹĽŔŤÝĂȘŞĀŌĞĄĆĘŁŃŚŹŻȚŐŰЁЙЇΪΫ");
        const std::vector<std::string> plain =
            utf8_letters("AEIOUAEIOUAEIOUUYAEIOUAOAONCCENRSZDLLRTYASSAOGACELNSZZTOUЕИІΙΥ");
        for (std::size_t i = 0; i < accented.size() && i < plain.size(); ++i)
            bases[accented[i]] = plain[i];
        return bases;
    }();
    return table;
}

// The katakana of a hiragana letter (the two blocks run in parallel), or empty.
std::string katakanaOf(const std::string& letter) {
    const std::vector<char32_t> codes = eng::utf8::decode(letter);
    if (codes.size() != 1 || codes[0] < 0x3041 || codes[0] > 0x3096) return {};
    std::string katakana;
    eng::utf8::append(katakana, codes[0] + 0x60);
    return katakana;
}

std::optional<std::size_t> find(const std::vector<std::string>& buttons,
                                const std::string& letter) {
    const auto at = std::find(buttons.begin(), buttons.end(), letter);
    if (at == buttons.end()) return std::nullopt;
    return static_cast<std::size_t>(at - buttons.begin());
}

}  // namespace

std::string withoutAccent(const std::string& capital) {
    const auto& bases = baseLetters();
    const auto found = bases.find(capital);
    return found == bases.end() ? capital : found->second;
}

bool standsFor(const std::string& typed, const std::string& capital, const std::string& wanted,
               const std::string& languageCode) {
    if (wanted.empty() || wanted == capital || withoutAccent(capital) != capital) return false;
    if (withoutAccent(wanted) == capital) return true;
    // On most keyboards Shift with i gives the dotless capital.
    return languageCode == "tr" && typed == "I" && wanted == "İ";
}

std::optional<std::size_t> match(const std::string& typed, const std::vector<std::string>& buttons,
                                 const LetterSet& keep, const LetterMap& custom,
                                 const std::string& languageCode, const std::string& wanted) {
    if (typed.empty()) return std::nullopt;
    const std::string capital = upper_letter(typed, keep, custom, languageCode);
    if (standsFor(typed, capital, wanted, languageCode)) {
        if (auto meant = find(buttons, wanted)) return meant;
    }
    if (auto exact = find(buttons, typed)) return exact;
    if (auto same = find(buttons, capital)) return same;
    if (const std::string katakana = katakanaOf(typed); !katakana.empty())
        return find(buttons, katakana);
    // Only a plain letter stands for an accented one.
    if (withoutAccent(capital) != capital) return std::nullopt;
    std::set<std::string> meant;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (withoutAccent(buttons[i]) != capital) continue;
        meant.insert(buttons[i]);
        if (!first) first = i;
    }
    return meant.size() == 1 ? first : std::nullopt;
}

}  // namespace typed_letter
