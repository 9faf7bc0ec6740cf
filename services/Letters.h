#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Letter utilities for the spelling modes: UTF-8 text cut into letters (one code point each)
// and capitals from a built-in table of Latin, Cyrillic, Greek and accented Latin letters, with
// the Turkish dotted capital I.

using LetterSet = std::unordered_set<std::string>;
using LetterMap = std::unordered_map<std::string, std::string>;

// Splits UTF-8 text into letters. A byte that cannot start a sequence (a stray continuation
// byte, or 0xF8-0xFF) ends the split: the letters found before it are returned, the rest is
// dropped. A sequence cut short by the end of the text is kept as it is.
std::vector<std::string> utf8_letters(const std::string& text);

// Adds (lower letter i, upper letter i) pairs to the capital table; a letter that already has a
// capital keeps it. Extra letters of `upper` are ignored; letters of `lower` past the end of
// `upper` get no entry.
void addLetters(const std::string& lower, const std::string& upper);

// Fills the capital table with the built-in rows. Called on first use by the functions below.
void prepareTables();

// The capital of one letter: kept letters stay, Turkish "i" becomes "İ", then the custom map,
// then the built-in table; anything else is returned unchanged. `languageCode` is the interface
// language ("tr" for Turkish); the three-argument forms use Localization's current language.
std::string upper_letter(const std::string& letter, const LetterSet& keep, const LetterMap& custom,
                         const std::string& languageCode);
std::string upper_letter(const std::string& letter, const LetterSet& keep, const LetterMap& custom);

// The text with every letter replaced by its capital as `upper_letter` gives it.
std::string upper_string(const std::string& text, const LetterSet& keep, const LetterMap& custom,
                         const std::string& languageCode);
std::string upper_string(const std::string& text, const LetterSet& keep, const LetterMap& custom);

// The built-in capital table (filled on first use), for callers that inspect it.
const LetterMap& capitalTable();
