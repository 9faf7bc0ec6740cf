/*
 * Checks the text helpers with fixed inputs: formatting of short, empty and very long text,
 * replacement in place, and splitting at a single character.
 */
#include <gtest/gtest.h>

#include "ui/StringHelpers.h"

namespace {

TEST(StringHelpers, FormatProducesAnyLength) {
    EXPECT_EQ(string_format("%d of %d", 3, 10), "3 of 10");
    EXPECT_EQ(string_format("%.1f", 999.9f), "999.9");
    EXPECT_EQ(string_format("%s!", "hello"), "hello!");
    EXPECT_EQ(string_format(""), "");
    // Far longer than a small fixed buffer would hold, so a cut-off result would show up here.
    std::string longText(5000, 'x');
    EXPECT_EQ(string_format("[%s]", longText.c_str()), "[" + longText + "]");
}

TEST(StringHelpers, ReplaceEveryOccurrenceWithoutLooping) {
    struct Case {
        std::string text, from, to, expected;
    };
    // In "aa" each "a" becomes "aa"; searching the inserted text again would never end. An empty
    // search text changes nothing.
    const Case cases[] = {
        {"a|b|c", "|", " ", "a b c"}, {"aa", "a", "aa", "aaaa"},
        {"abcabc", "bc", "", "aa"},   {"xyz", "", "q", "xyz"},
        {"", "a", "b", ""},           {"%1 and %1", "%1", "ten", "ten and ten"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        string_replace(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.from << " / " << c.to;
    }
}

TEST(StringHelpers, SplitKeepsInnerEmptyPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(split_string("a,,b,", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split_string("", ','), Pieces{});
    // One empty piece at the end is dropped, so "," gives one piece, not two.
    EXPECT_EQ(split_string(",", ','), Pieces{""});
    EXPECT_EQ(split_string(",a", ','), (Pieces{"", "a"}));
    EXPECT_EQ(split_string("one", ','), Pieces{"one"});
}

}  // namespace
