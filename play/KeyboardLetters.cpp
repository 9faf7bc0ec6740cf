/*
 * Deals letters to buttons by filling a pool and drawing from it without putting anything back.
 */
#include "play/KeyboardLetters.h"

#include "engine/core/Random.h"

std::vector<std::string> keyboardLetters(const std::vector<std::string>& answerLetters,
                                         const std::vector<std::string>& alphabet,
                                         std::size_t buttons, const LetterSet& keep,
                                         const LetterMap& custom) {
    std::vector<std::string> pool = answerLetters;
    // With 5 answer letters and 12 buttons, 7 are added. The check for an empty alphabet also
    // keeps the upper bound of the draw from becoming -1.
    while (pool.size() < buttons && !alphabet.empty()) {
        const int drawn = eng::randomInt(0, static_cast<int>(alphabet.size()) - 1);
        pool.push_back(upper_string(alphabet[static_cast<std::size_t>(drawn)], keep, custom));
    }
    std::vector<std::string> dealt;
    while (dealt.size() < buttons && !pool.empty()) {
        const int drawn = eng::randomInt(0, static_cast<int>(pool.size()) - 1);
        dealt.push_back(pool[static_cast<std::size_t>(drawn)]);
        // Erasing deals each pool entry at most once, so a letter the answer needs twice keeps
        // both copies.
        pool.erase(pool.begin() + drawn);
    }
    return dealt;
}
