/*
 * Checks the parser for string tables, whose lines have the form "key" = "value"; with line and
 * block comments. Parsing works line by line into a table owned by the caller, returns how many
 * entries were read, and can fill a list of warnings. One set of cases fixes the reading rules,
 * including how malformed lines are dropped, and a second set checks that a problem is reported
 * without changing what is read. The last tests cover merging several texts and random bytes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "services/StringTableParser.h"

namespace {

using Entries = std::map<std::string, std::string>;

struct ParseCase {
    const char* name;
    // A std::string, not a char pointer, so that a case can hold NUL bytes. Such a text needs its
    // length given: the one with a NUL between a and b is 13 bytes long, line feed included.
    std::string text;
    Entries expected;
};

// Copies into an ordered map, so the comparison does not depend on the table's own iteration
// order.
Entries sorted(const StringTable& table) { return Entries(table.begin(), table.end()); }

const ParseCase kParseCases[] = {
    {"typical entries",
     "\"Settings\" = \"Einstellungen\";\n\"Best %d\" = \"Beste %d\";\n",
     {{"Settings", "Einstellungen"}, {"Best %d", "Beste %d"}}},
    {"spaces and tabs around the parts", " \t\"a\"\t =  \"b\" ;\t\n", {{"a", "b"}}},
    {"no space at all", "\"a\"=\"b\";", {{"a", "b"}}},
    {"the later line wins", "\"k\" = \"first\";\n\"k\" = \"second\";\n", {{"k", "second"}}},
    {"a value may hold '='", "\"a\" = \"b = c\";\n", {{"a", "b = c"}}},
    {"a key ends at the first '='", "\"a=b\" = \"c\";\n", {}},
    {"unescaped quotes inside stay", "\"k\" = \"say \"hi\"\";\n", {{"k", "say \"hi\""}}},
    {"line feed escape", "\"k\" = \"one\\ntwo\";", {{"k", "one\ntwo"}}},
    {"quote escape", "\"k\" = \"a \\\"b\\\"\";", {{"k", "a \"b\""}}},
    {"other backslashes stay", "\"k\" = \"a\\tb\\\\c\";", {{"k", "a\\tb\\\\c"}}},
    {"line feeds first, then quotes", "\"k\" = \"\\\\n\\\\\"\";", {{"k", "\\\n\\\""}}},
    {"keys are not unescaped", "\"a\\nb\\\"\" = \"v\";", {{"a\\nb\\\"", "v"}}},
    {"trailing line comment", "\"k\" = \"v\"; // note\n", {{"k", "v"}}},
    {"comment line", "// \"k\" = \"v\";\n", {}},
    {"an address keeps its //",
     "\"url\" = \"https://example.org/wiki\"; // x\n",
     {{"url", "https://example.org/wiki"}}},
    {"a second // after the address is a comment",
     "\"u\" = \"http://a.org//b\";\n\"k\" = \"v\";",
     {{"k", "v"}}},
    {"only the first :// is spared", "\"u\" = \"a\"; // ftp://b\n", {{"u", "a"}}},
    {"a comment inside the key loses the entry", "\"x://y//z\" = \"v\";\n", {}},
    {"block comment",
     "\"a\" = \"1\";\n/* start\n\"b\" = \"2\";\nend */\n\"c\" = \"3\";\n",
     {{"a", "1"}, {"c", "3"}}},
    {"/* and */ on one line open a block",
     "/* one line */\n\"b\" = \"2\";\nstill */ \"c\" = \"3\";\n\"d\" = \"4\";\n",
     {{"d", "4"}}},
    {"an entry on the opening line is lost",
     "\"a\" = \"1\"; /* x\n*/\n\"b\" = \"2\";",
     {{"b", "2"}}},
    {"an unclosed block runs to the end", "/*\n\"a\" = \"1\";\n", {}},
    {"line without = is ignored", "\"just a quoted text\";\n\"k\" = \"v\";\n", {{"k", "v"}}},
    {"fewer than two quotes is malformed", "\"k = \"v\";\n\"a\" = b;\nc = \"d\";\n", {}},
    {"empty key and value", "\"\" = \"\";\n", {{"", ""}}},
    {"byte-order mark", "\xEF\xBB\xBF\"k\" = \"v\";\n\"x\" = \"y\";\n", {{"k", "v"}, {"x", "y"}}},
    {"CR LF line ends", "\"k\" = \"v\";\r\n\"x\" = \"y\";\r\n", {{"k", "v"}, {"x", "y"}}},
    {"no final newline", "\"k\" = \"v\";\n\"last\" = \"entry\"", {{"k", "v"}, {"last", "entry"}}},
    {"UTF-8 passes through", "\"Japan\" = \"日本\";\n", {{"Japan", "日本"}}},
    {"empty text", "", {}},
    {"NUL bytes inside a line stay",
     std::string("\"k\" = \"a\0b\";\n", 13),
     {{"k", std::string("a\0b", 3)}}},
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class StringTableParseTest : public testing::TestWithParam<ParseCase> {};

// Each case starts from an empty table, so the expected map is the complete result, and lines that
// must be dropped are checked as well.
TEST_P(StringTableParseTest, ReadsTheEntries) {
    const ParseCase& c = GetParam();
    StringTable table;
    const std::size_t read = StringTableParser::parse(c.text, table);
    EXPECT_EQ(sorted(table), c.expected) << c.name;
    // The count may exceed the table size, because a repeated key is read twice but stored once.
    EXPECT_GE(read, table.size()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Files, StringTableParseTest, testing::ValuesIn(kParseCases));

struct WarningCase {
    const char* name;
    std::string text;
    // Lines count from 1. A line of 0 marks a warning about the whole table, as when no entry is
    // found.
    std::size_t line;     // of the one warning expected
    const char* words;    // a part of its message
    std::size_t entries;  // still read as the rules say
};

// An unclosed comment is reported at the line that opens it, here 3, not at the end of the text.
// With carriage returns alone the whole text is one line, so two written entries are read as one.
// The Latin-1 byte is reported, yet both entries are still read.
const WarningCase kWarningCases[] = {
    {"UTF-16 little-endian", std::string("\xFF\xFE\"\0k\0\"\0", 8), 1, "UTF-16", 0},
    {"UTF-16 big-endian", std::string("\xFE\xFF\0\"\0k\0\"", 8), 1, "UTF-16", 0},
    {"a Latin-1 byte", "\"a\" = \"b\";\n\"k\" = \"caf\xE9\";\n", 2, "not valid UTF-8 (byte 0xE9)",
     2},
    {"a cut sequence at the end", "\"a\" = \"b\";\n\xE6\x97", 2, "not valid UTF-8", 1},
    {"carriage returns only", "\"a\" = \"1\";\r\"b\" = \"2\";\r", 1, "carriage return alone", 1},
    {"an unclosed block comment", "\"a\" = \"1\";\n\n/* to do\n\"b\" = \"2\";\n", 3, "never closed",
     1},
    {"lines but no entry", "Settings = Einstellungen\nNext = Weiter\n", 0, "no entry", 0},
};

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.name; }

class StringTableWarningTest : public testing::TestWithParam<WarningCase> {};

// The rules read what they always read; the warning names the line and the problem.
TEST_P(StringTableWarningTest, NamesTheLineAndTheProblem) {
    const WarningCase& c = GetParam();
    StringTable table;
    std::vector<StringTableParser::Warning> warnings;
    EXPECT_EQ(StringTableParser::parse(c.text, table, &warnings), c.entries);
    // ASSERT stops the test here if the count is wrong, since the lines below index the first
    // warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].line, c.line);
    EXPECT_NE(warnings[0].message.find(c.words), std::string::npos) << warnings[0].message;
}

INSTANTIATE_TEST_SUITE_P(Tables, StringTableWarningTest, testing::ValuesIn(kWarningCases));

TEST(StringTableParserTest, WellFormedTablesGiveNoWarning) {
    // An empty text and one with just a comment hold no entry either, but neither counts as a
    // problem. The third text joins a byte-order mark, a CR LF, characters beyond ASCII and a
    // closed block.
    for (const char* text :
         {"", "// only a comment\n", "\xEF\xBB\xBF\"k\" = \"日本\";\r\n/*\nx\n*/\n"}) {
        StringTable table;
        std::vector<StringTableParser::Warning> warnings;
        StringTableParser::parse(text, table, &warnings);
        // The message after << is built only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(warnings.empty()) << text << ": " << warnings.front().message;
    }
}

TEST(StringTableParserTest, LaterFilesReplaceAndAdd) {
    StringTable table;
    StringTableParser::parse("\"a\" = \"base\";\n\"b\" = \"kept\";\n", table);
    // parse adds to the table it is given and does not clear it, which is how a variant file is
    // laid over its base: "a" is replaced, "b" stays and "c" is added.
    StringTableParser::parse("\"a\" = \"variant\";\n\"c\" = \"added\";\n", table);
    EXPECT_EQ(sorted(table), (Entries{{"a", "variant"}, {"b", "kept"}, {"c", "added"}}));
}

TEST(StringTableParserTest, BinaryGarbageNeverCrashes) {
    std::string garbage;
    // A fixed start value gives the same 65536 bytes on each run, so a failure can be repeated.
    // The arithmetic relies on unsigned overflow, which wraps by definition.
    unsigned state = 12345;
    for (int i = 0; i < 1 << 16; ++i) {
        state = state * 1103515245u + 12345u;
        garbage.push_back(static_cast<char>(state >> 16));
    }
    // The leading line feed ends the last garbage line, so this entry stands on its own line.
    // Finding it afterwards shows that the parser recovered and read to the end.
    garbage += "\n\"k\" = \"v\";\n";
    StringTable table;
    StringTableParser::parse(garbage, table);
    EXPECT_EQ(table.at("k"), "v");
}

}  // namespace
