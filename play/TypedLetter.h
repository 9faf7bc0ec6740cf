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
// button shows the hiragana. A keyboard cannot type every letter, so a plain letter also stands
// for the accented one the next box asks for, even when the plain letter is on a button too:
// "a" takes "Ä" for the box of "Ä" in "DÄNEMARK" and "A" for the box of "A". In Turkish a
// capital I (Shift or Caps Lock on a keyboard made for another language) stands for "İ" in the
// same way, while "i", "ı" and "İ" keep their own capitals. Anything else matches nothing.
namespace typed_letter {

// The capital without its accent ("É" gives "E"); other letters are returned as they are.
[[nodiscard]] std::string withoutAccent(const std::string& capital);

// The index in `buttons` (the letters of the buttons that can be pressed now, in order) of the
// first button for `typed` (one letter), or nothing. `wanted` is the letter the next box asks for
// (empty when there is none).
[[nodiscard]] std::optional<std::size_t> match(const std::string& typed,
                                               const std::vector<std::string>& buttons,
                                               const LetterSet& keep, const LetterMap& custom,
                                               const std::string& languageCode,
                                               const std::string& wanted = {});

// Whether `typed` (one letter, `capital` its capital) may stand for the capital `wanted`, which
// it does not spell, because a keyboard may lack `wanted`.
[[nodiscard]] bool standsFor(const std::string& typed, const std::string& capital,
                             const std::string& wanted, const std::string& languageCode);

}  // namespace typed_letter
