/*
 * Checks how UTF-8 text is split into letters and how those letters get their capitals. The split
 * goes by lead byte and stops at one that cannot start a letter. For each letter the keep set is
 * asked first, then the Turkish rule for "i", the custom map and at last the shared table; a
 * letter found nowhere stays as it is. The forms without a language argument take it from
 * Localization, so those tests have to set the locale first.
 */
#include <gtest/gtest.h>

#include "services/Letters.h"
#include "services/Localization.h"

namespace {

// Empty defaults for the tests in which neither kept letters nor custom capitals should interfere.
const LetterSet kNoKeep;
const LetterMap kNoCustom;

TEST(LettersTest, SplitsUtf8IntoLetters) {
    std::vector<std::string> letters = utf8_letters("Côte d’Ivoire");
    ASSERT_EQ(letters.size(), 13u);
    EXPECT_EQ(letters[1], "ô");
    EXPECT_EQ(letters[4], " ");
    EXPECT_EQ(letters[6], "’");
    EXPECT_EQ(letters[6].size(), 3u);
    EXPECT_EQ(utf8_letters("日本🇯🇵").size(), 4u);  // two 3-byte letters, two 4-byte ones
    EXPECT_TRUE(utf8_letters("").empty());
}

TEST(LettersTest, BadLeadByteEndsTheSplit) {
    // The literals are split after the hex escapes because letters such as "c", "d" and "b" are
    // hex digits too and would be read as part of the escape. Note the difference in the cases: a
    // wrong lead byte drops the rest of the text, while a sequence cut off by the end is returned
    // with the bytes it has.
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"ab\x80"
         "cd",
         {"a", "b"}},  // stray continuation byte as third byte
        {"a\xF8"
         "b",
         {"a"}},  // 0xF8-0xFF lead nothing
        {"\xFF", {}},
        {"x\xC3", {"x", "\xC3"}},  // a sequence cut by the end is kept short
        {"\xE2\x80", {"\xE2\x80"}},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_letters(c.text), c.expected) << c.text;
}

TEST(LettersTest, BuiltInTableHasTheFourRowsWithoutRepeats) {
    const LetterMap& capitals = capitalTable();
    struct Row {
        const char* lower;
        const char* upper;
        std::size_t letters;
    } rows[] = {
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26},
        {"абвгдежзийклмнопрстуфхцчшщъыьэюяґєїі", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯҐЄЇІ", 36},
        {"áéíóúàèìòùäëïöüůÿâêîôûãõœæøåñçёčěňřšžďĺľŕťýășāōğşıąćęłńśźżțőű",
         "ÁÉÍÓÚÀÈÌÒÙÄËÏÖÜŮŸÂÊÎÔÛÃÕŒÆØÅÑÇЁČĚŇŘŠŽĎĹĽŔŤÝĂȘĀŌĞŞIĄĆĘŁŃŚŹŻȚŐŰ", 61},
        {"αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώϊϋΆΈΉΊΌΎΏ", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΣΤΥΦΧΨΩΑΕΗΙΟΥΩΪΫΑΕΗΙΟΥΩ",
         41},
    };
    // Shared by the four rows, so a letter that appears in two different rows is caught as well as
    // a repeat within one.
    LetterSet allKeys;
    for (const Row& row : rows) {
        std::vector<std::string> lower = utf8_letters(row.lower), upper = utf8_letters(row.upper);
        ASSERT_EQ(lower.size(), row.letters);
        ASSERT_EQ(upper.size(), row.letters);
        // Lower and upper strings are paired by position, so a letter added to one needs its
        // partner at the same place in the other. Capitals may repeat: "σ" and "ς" both map to
        // "Σ".
        for (std::size_t i = 0; i < lower.size(); ++i) {
            EXPECT_TRUE(allKeys.insert(lower[i]).second) << "repeated key " << lower[i];
            auto it = capitals.find(lower[i]);
            ASSERT_NE(it, capitals.end()) << lower[i];
            EXPECT_EQ(it->second, upper[i]) << lower[i];
        }
    }
    struct Pair {
        const char* lower;
        const char* upper;
    } pairs[] = {
        {"a", "A"}, {"z", "Z"}, {"ж", "Ж"}, {"ґ", "Ґ"}, {"і", "І"}, {"ё", "Ё"},
        {"ı", "I"}, {"ș", "Ș"}, {"ű", "Ű"}, {"ç", "Ç"}, {"ς", "Σ"}, {"ά", "Α"},
        {"Ώ", "Ω"}, {"ϊ", "Ϊ"}, {"ϋ", "Ϋ"}, {"ω", "Ω"},
    };
    for (const Pair& p : pairs) {
        auto it = capitals.find(p.lower);
        ASSERT_NE(it, capitals.end()) << p.lower;
        EXPECT_EQ(it->second, p.upper) << p.lower;
    }
    // Capitals, digits and blanks have no entry of their own; they come through upper_string()
    // unchanged because the lookup finds nothing.
    for (const char* absent : {"ß", "A", "1", " ", "Ж", "中"})
        EXPECT_EQ(capitals.count(absent), 0u) << absent;
}

TEST(LettersTest, UpperStringInEveryScript) {
    // The two Istanbul rows differ in language alone: Turkish turns "i" into the dotted "İ",
    // English into "I", and "ı" becomes "I" in both.
    struct Case {
        const char* text;
        const char* language;
        const char* expected;
    } cases[] = {
        {"São Tomé", "en", "SÃO TOMÉ"},
        {"ελλάς", "el", "ΕΛΛΑΣ"},
        {"Côte d’Ivoire", "fr", "CÔTE D’IVOIRE"},
        {"россия", "ru", "РОССИЯ"},
        {"straße 12", "de", "STRAßE 12"},
        {"istanbul ılgaz", "tr", "İSTANBUL ILGAZ"},
        {"istanbul ılgaz", "en", "ISTANBUL ILGAZ"},
        {"", "en", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(upper_string(c.text, kNoKeep, kNoCustom, c.language), c.expected) << c.text;
}

TEST(LettersTest, ThreeArgumentFormsFollowTheInterfaceLanguage) {
    Localization* localization = Localization::getInstance();
    localization->loadLocaleFromText("en", "\"Yes\" = \"Yes\";");
    localization->loadLocaleFromText("tr", "\"Yes\" = \"Evet\";");
    // Localization is a shared singleton, so the chosen locale outlasts this block; the switch to
    // "en" further down changes the result for the same text.
    ASSERT_TRUE(localization->setLocale("tr"));
    EXPECT_EQ(upper_letter("i", kNoKeep, kNoCustom), "İ");
    EXPECT_EQ(upper_string("iı", kNoKeep, kNoCustom), "İI");
    EXPECT_EQ(upper_string("iı", LetterSet{"i"}, kNoCustom), "iI");
    ASSERT_TRUE(localization->setLocale("en"));
    EXPECT_EQ(upper_string("iı", kNoKeep, kNoCustom), "II");
}

TEST(LettersTest, KeepSetAndCustomMapComeBeforeTheTable) {
    LetterSet keep{"i", "é"};
    LetterMap custom{{"a", "Ä"}, {"i", "!"}, {"ß", "ẞ"}};
    EXPECT_EQ(upper_letter("i", keep, custom, "tr"), "i");     // kept even in Turkish
    EXPECT_EQ(upper_letter("i", kNoKeep, custom, "tr"), "İ");  // Turkish rule before the custom map
    EXPECT_EQ(upper_letter("i", kNoKeep, custom, "en"), "!");
    EXPECT_EQ(upper_letter("a", kNoKeep, custom, "en"), "Ä");
    // Each letter takes a different route: "a" and "ß" come from the custom map, "é" is in the
    // keep set, and "b" falls through to the table.
    EXPECT_EQ(upper_string("aßéb", keep, custom, "de"), "ÄẞéB");
}

TEST(LettersTest, AddLettersKeepsTheFirstCapitalAndToleratesShortUpper) {
    // Asking for the table first makes sure the built-in rows are present, so "a" already has a
    // capital when "X" is offered. The letters added below stay in the shared table for later
    // tests in the same process.
    ASSERT_FALSE(capitalTable().empty());
    addLetters("a", "X");   // "a" already has its capital
    addLetters("ʤʥ", "Ʀ");  // only one upper letter: the second gets none
    EXPECT_EQ(upper_letter("a", kNoKeep, kNoCustom, "en"), "A");
    EXPECT_EQ(upper_letter("ʤ", kNoKeep, kNoCustom, "en"), "Ʀ");
    EXPECT_EQ(upper_letter("ʥ", kNoKeep, kNoCustom, "en"), "ʥ");
}

}  // namespace
