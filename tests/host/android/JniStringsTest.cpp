/*
 * Checks the UTF-8 and UTF-16 conversions as plain functions, with no Java VM involved.
 * Well-formed texts from a table must convert exactly in both directions, while malformed input to
 * either direction must come out as U+FFFD with the text around it kept.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "host/android/JniStrings.h"

namespace {

// The conversions between the game's UTF-8 and Java's UTF-16, away from the VM.
struct TextCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// The last row gives its lengths, 3 each, because a bare literal would end at the NUL.
const TextCase kRoundTrips[] = {
    {"empty", "", u""},
    {"ascii", "MainMenu", u"MainMenu"},
    {"two bytes", "S\xC3\xA3o Tom\xC3\xA9", u"São Tomé"},
    {"three bytes", "\xE6\x97\xA5\xE6\x9C\xAC", u"日本"},
    {"outside the basic plane", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", u"🇫🇷"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

class RoundTripTest : public testing::TestWithParam<TextCase> {};

TEST_P(RoundTripTest, ConvertsBothWays) {
    EXPECT_EQ(jni::utf8ToUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(jni::utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, RoundTripTest, testing::ValuesIn(kRoundTrips));

TEST(JniStringsTest, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(jni::utf8ToUtf16("a\xFF"
                               "b"),
              u"a\uFFFDb");
    EXPECT_EQ(jni::utf8ToUtf16("\xC3"), u"\uFFFD");                      // cut short
    // These bytes would decode to U+D800, which UTF-8 forbids, and each of the three is replaced
    // separately.
    EXPECT_EQ(jni::utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
}

TEST(JniStringsTest, UnpairedSurrogatesBecomeReplacementCharacters) {
    // 0xD83C needs a low surrogate after it and finds 'b'; 0xDDEB below has no high one before it.
    const char16_t high[] = {u'a', 0xD83C, u'b'};
    const char16_t low[] = {0xDDEB, u'c'};
    EXPECT_EQ(jni::utf16ToUtf8(std::u16string(high, std::size(high))),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(jni::utf16ToUtf8(std::u16string(low, std::size(low))),
              "\xEF\xBF\xBD"
              "c");
}

}  // namespace
