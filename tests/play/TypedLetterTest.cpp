#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "play/TypedLetter.h"

namespace {

struct Case {
    const char* language;
    const char* typed;
    std::vector<std::string> buttons;
    std::optional<std::size_t> expected;
    std::string wanted = {};  // the letter the next box asks for
};

class TypedLetterTest : public testing::TestWithParam<Case> {};

TEST_P(TypedLetterTest, TakesTheButtonAPlayerMeans) {
    const Case& c = GetParam();
    EXPECT_EQ(typed_letter::match(c.typed, c.buttons, {}, {}, c.language, c.wanted), c.expected)
        << c.typed << " for " << c.wanted;
}

const std::optional<std::size_t> kNone;

INSTANTIATE_TEST_SUITE_P(
    Letters, TypedLetterTest,
    testing::Values(
        // Case does not matter; the first of equal buttons is taken.
        Case{"en", "a", {"B", "A", "A"}, 1}, Case{"en", "A", {"B", "A"}, 1},
        Case{"en", "b", {"C"}, kNone},
        // A plain letter takes an accented one only when one letter could be meant.
        Case{"fr", "e", {"X", "É"}, 1}, Case{"fr", "e", {"É", "E"}, 1},
        Case{"fr", "e", {"É", "È"}, kNone}, Case{"fr", "e", {"É", "X", "É"}, 0},
        Case{"cs", "c", {"Č"}, 0}, Case{"pl", "c", {"Č", "Ć"}, kNone},
        Case{"de", "ö", {"Ö", "O"}, 0}, Case{"de", "é", {"E"}, kNone},
        // Turkish: i and İ, ı and I are pairs of their own; elsewhere i is I.
        Case{"tr", "i", {"I", "İ"}, 1}, Case{"tr", "ı", {"İ", "I"}, 1},
        Case{"tr", "I", {"İ"}, kNone}, Case{"tr", "i", {"I"}, kNone},
        Case{"en", "i", {"İ", "I"}, 1}, Case{"tr", "ş", {"Ş"}, 0}, Case{"tr", "s", {"Ş"}, 0},
        // Greek: both sigmas are Σ, accents go, a plain letter takes one with diaeresis.
        Case{"el", "ς", {"Α", "Σ"}, 1}, Case{"el", "σ", {"Σ"}, 0}, Case{"el", "ά", {"Α"}, 0},
        Case{"el", "ι", {"Ϊ"}, 0},
        // Cyrillic.
        Case{"ru", "ё", {"Ё"}, 0}, Case{"ru", "е", {"Ё"}, 0}, Case{"ru", "е", {"Ё", "Е"}, 1},
        Case{"ru", "ж", {"Ж"}, 0},
        // Kana and CJK match whole characters; hiragana takes the katakana of its sound.
        Case{"ja", "ニ", {"ホ", "ニ"}, 1}, Case{"ja", "に", {"ホ", "ニ"}, 1},
        Case{"ja", "に", {"に"}, 0}, Case{"ja", "ン", {"ソ"}, kNone},
        Case{"zh", "国", {"中", "国"}, 1}, Case{"ko", "한", {"국", "한"}, 1},
        // A plain letter also takes the accented one the next box asks for, plain tiles or not;
        // what it is not typed for, and a letter typed with its own accent, keep their rules.
        Case{"de", "a", {"A", "Ä"}, 1, "Ä"}, Case{"de", "a", {"A", "Ä"}, 0, "A"},
        Case{"de", "a", {"A", "Ä"}, 0, "N"}, Case{"de", "ä", {"A", "Ä"}, 1, "A"},
        Case{"de", "a", {"A"}, 0, "Ä"}, Case{"fr", "e", {"É", "È"}, 1, "È"},
        Case{"fr", "é", {"E", "È"}, kNone, "È"}, Case{"el", "ι", {"Ι", "Ϊ"}, 1, "Ϊ"},
        Case{"el", "ι", {"Ϊ", "Ι"}, 1, "Ι"}, Case{"el", "υ", {"Υ", "Ϋ"}, 0, "Ω"},
        Case{"ru", "е", {"Е", "Ё"}, 1, "Ё"}, Case{"ru", "и", {"И", "Й"}, 1, "Й"},
        Case{"ru", "и", {"Й", "И"}, 1, "И"}, Case{"ru", "ё", {"Е", "Ё"}, 1, "Е"},
        // Turkish: a capital I (Shift or Caps Lock elsewhere than on a Turkish keyboard) also
        // takes the İ its box asks for; a small i never takes the dotless I, nor ı the İ.
        Case{"tr", "I", {"I", "İ"}, 1, "İ"}, Case{"tr", "I", {"İ", "I"}, 1, "I"},
        Case{"tr", "I", {"İ"}, kNone, "A"}, Case{"tr", "i", {"İ", "I"}, 0, "I"},
        Case{"tr", "ı", {"I", "İ"}, 0, "İ"}, Case{"en", "I", {"İ", "I"}, 1, "İ"},
        // What matches no button has no effect.
        Case{"en", "7", {"A"}, kNone}, Case{"en", " ", {"A"}, kNone}, Case{"en", "", {"A"}, kNone},
        Case{"en", "a", {}, kNone}));

TEST(TypedLetterTest, AccentsComeOffCapitalsOnly) {
    EXPECT_EQ(typed_letter::withoutAccent("É"), "E");
    EXPECT_EQ(typed_letter::withoutAccent("Ř"), "R");
    EXPECT_EQ(typed_letter::withoutAccent("Ϋ"), "Υ");
    EXPECT_EQ(typed_letter::withoutAccent("İ"), "İ");
    EXPECT_EQ(typed_letter::withoutAccent("Æ"), "Æ");
    EXPECT_EQ(typed_letter::withoutAccent("E"), "E");
}

}  // namespace
