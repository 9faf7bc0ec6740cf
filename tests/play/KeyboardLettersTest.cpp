/*
 * Checks how the keys for a spelling answer are filled: all of the answer's own letters are kept,
 * random capitals from the alphabet take the free keys, and the order is mixed. Tests that depend
 * on random draws seed the generator first, so a run can be repeated. Multisets serve where order
 * must not matter but repeated letters must.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "play/KeyboardLetters.h"

namespace {

const LetterSet kNoKeep;
const LetterMap kNoCustom;
const std::vector<std::string> kAlphabet = utf8_letters("abcdefghijklmnopqrstuvwxyz");

std::multiset<std::string> counted(const std::vector<std::string>& letters) {
    return {letters.begin(), letters.end()};
}

TEST(KeyboardLettersTest, TheAnswerIsToppedUpWithCapitalsOfTheAlphabet) {
    eng::seedRandom(7);
    const std::vector<std::string> answer = utf8_letters("GAMBIA");
    std::vector<std::string> keys = keyboardLetters(answer, kAlphabet, 14, kNoKeep, kNoCustom);
    ASSERT_EQ(keys.size(), 14u);
    std::multiset<std::string> rest = counted(keys);
    for (const std::string& letter : answer) {
        auto it = rest.find(letter);
        ASSERT_NE(it, rest.end()) << letter;
        // Erasing through the iterator removes one copy only, so the two A's of GAMBIA need two
        // separate keys. Eight of the 14 letters are then left as extras.
        rest.erase(it);
    }
    for (const std::string& extra : rest)
        EXPECT_TRUE(extra.size() == 1 && extra[0] >= 'A' && extra[0] <= 'Z') << extra;
}

TEST(KeyboardLettersTest, AFullAnswerLeavesNoRoomAndTheOrderIsRandom) {
    const std::vector<std::string> answer = utf8_letters("BOSNIAANDHERZE");
    std::set<std::vector<std::string>> orders;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        eng::seedRandom(seed);
        std::vector<std::string> keys = keyboardLetters(answer, kAlphabet, 14, kNoKeep, kNoCustom);
        EXPECT_EQ(counted(keys), counted(answer));  // exactly the answer's letters
        orders.insert(keys);
    }
    // Two seeds may give the same order by chance, so five are tried and two different orders
    // suffice.
    EXPECT_GT(orders.size(), 1u);
}

TEST(KeyboardLettersTest, ExtraLettersAreDrawnWithReplacement) {
    // A one-letter alphabet fills every free button with the same capital.
    eng::seedRandom(3);
    std::vector<std::string> keys = keyboardLetters({"Ж"}, {"ж"}, 14, kNoKeep, kNoCustom);
    EXPECT_EQ(keys, std::vector<std::string>(14, "Ж"));
    // Over many draws every letter of a small alphabet turns up, so none is left out.
    std::map<std::string, int> seen;
    // The generator runs on from the seed above, and 50 rounds of 14 keys make 700 draws, ample
    // for three letters to turn up.
    for (int round = 0; round < 50; ++round)
        for (const std::string& key :
             keyboardLetters({}, utf8_letters("αβγ"), 14, kNoKeep, kNoCustom))
            ++seen[key];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen.count("Α") && seen.count("Β") && seen.count("Γ"));
}

TEST(KeyboardLettersTest, AnEmptyAlphabetAddsNothing) {
    EXPECT_EQ(counted(keyboardLetters({"A", "B"}, {}, 14, kNoKeep, kNoCustom)),
              counted({"A", "B"}));
    EXPECT_TRUE(keyboardLetters({}, {}, 14, kNoKeep, kNoCustom).empty());
}

}  // namespace
