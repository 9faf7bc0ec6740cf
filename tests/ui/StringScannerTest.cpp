/*
 * Checks a scanner that walks through a text from left to right, as the markup syntax needs. A
 * successful scan moves the position past what it matched; a failed one leaves it in place. Once
 * the text is used up, the position reads -1.
 */
#include <gtest/gtest.h>

#include "ui/StringScanner.h"

namespace {

TEST(StringScannerTest, ScanUpToString) {
    StringScanner scanner("abc]def");
    // Filled beforehand to show that a scan overwrites the output, and that a failed one empties
    // it.
    std::string out = "stale";
    EXPECT_TRUE(scanner.scanUpToString("]", &out));
    EXPECT_EQ(out, "abc");
    EXPECT_EQ(scanner.position(), 3);
    EXPECT_FALSE(scanner.scanUpToString("]", &out));  // delimiter right here: nothing consumed
    EXPECT_EQ(out, "");
    EXPECT_EQ(scanner.position(), 3);
    EXPECT_TRUE(scanner.scanString("]"));
    EXPECT_TRUE(scanner.scanUpToString("}", &out));  // not found: the rest, used up
    EXPECT_EQ(out, "def");
    EXPECT_EQ(scanner.position(), -1);
    EXPECT_FALSE(scanner.scanUpToString("}", &out));
    EXPECT_EQ(scanner.remainingString(), "");
}

TEST(StringScannerTest, ScanString) {
    StringScanner scanner("\\text{x}");
    std::string out;
    // Matches only at the current position: "text" begins one character later, behind the
    // backslash.
    EXPECT_FALSE(scanner.scanString("text", &out));
    EXPECT_EQ(scanner.position(), 0);
    EXPECT_TRUE(scanner.scanString("\\", &out));
    EXPECT_EQ(out, "\\");
    EXPECT_TRUE(scanner.scanString("text{", &out));
    EXPECT_EQ(scanner.remainingString(), "x}");
    EXPECT_FALSE(scanner.scanString("x}y"));  // longer than the rest
    EXPECT_TRUE(scanner.scanString("x}"));
    EXPECT_TRUE(scanner.isAtEnd());
    EXPECT_FALSE(scanner.scanString("x"));
}

TEST(StringScannerTest, CharacterSets) {
    StringScanner scanner("H_^{2}\\\\");
    std::string out;
    const std::string specials = "_^\\";
    EXPECT_TRUE(scanner.scanUpToCharactersFromString(specials, &out));
    EXPECT_EQ(out, "H");
    EXPECT_FALSE(scanner.scanUpToCharactersFromString(specials, &out));
    // Takes the whole run of listed characters in whatever order they come, and stops at the
    // brace.
    EXPECT_TRUE(scanner.scanCharactersFromString(specials, &out));
    EXPECT_EQ(out, "_^");
    EXPECT_FALSE(scanner.scanCharactersFromString(specials, &out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(scanner.scanUpToCharactersFromString(specials, &out));
    EXPECT_EQ(out, "{2}");
    EXPECT_TRUE(scanner.scanCharactersFromString(specials, &out));  // run reaches the end
    EXPECT_EQ(out, "\\\\");
    EXPECT_EQ(scanner.position(), -1);
    EXPECT_FALSE(scanner.scanCharactersFromString(specials, &out));
}

TEST(StringScannerTest, EmptyTextYieldsNothing) {
    // An empty text counts as used up from the start, so each kind of scan fails at once.
    StringScanner scanner("");
    std::string out;
    EXPECT_FALSE(scanner.scanUpToString("x", &out));
    EXPECT_FALSE(scanner.scanUpToCharactersFromString("x", &out));
    EXPECT_FALSE(scanner.scanCharactersFromString("x", &out));
    EXPECT_FALSE(scanner.scanString("x", &out));
    EXPECT_EQ(scanner.remainingString(), "");
}

}  // namespace
