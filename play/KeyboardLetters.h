#pragma once

#include <string>
#include <vector>

#include "services/Letters.h"

// The letters of a letter question's buttons, in button order: the answer's letters topped up
// to `buttons` with capitals of letters drawn at random from the alphabet (repeats allowed),
// then dealt to the buttons in random order. An empty alphabet adds nothing.
std::vector<std::string> keyboardLetters(const std::vector<std::string>& answerLetters,
                                         const std::vector<std::string>& alphabet,
                                         std::size_t buttons, const LetterSet& keep,
                                         const LetterMap& custom);
