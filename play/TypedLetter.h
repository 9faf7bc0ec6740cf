#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/Letters.h"

// Which letter button a letter typed on the keyboard stands for in the spelling modes. Case does
// not matter: the typed letter is made a capital by the game's own rules (`upper_letter`, so
// "i" is "İ" in Turkish and "σ" or "ς" is "Σ"), then it must be one of the buttons' letters. A
// letter typed without its accent takes an accented one ("e" for "É", "c" for "Č") when exactly
// one letter of the buttons could be meant; hiragana takes the katakana of the same sound when no
// button shows the hiragana. Anything else matches nothing.
namespace typed_letter {

// The capital without its accent ("É" gives "E"); other letters are returned as they are.
[[nodiscard]] std::string withoutAccent(const std::string& capital);

// The index in `buttons` (the letters of the buttons that can be pressed now, in order) of the
// first button for `typed` (one letter), or nothing.
[[nodiscard]] std::optional<std::size_t> match(const std::string& typed,
                                               const std::vector<std::string>& buttons,
                                               const LetterSet& keep, const LetterMap& custom,
                                               const std::string& languageCode);

}  // namespace typed_letter
