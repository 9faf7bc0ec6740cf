#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

// One language's texts by key.
using StringTable = std::unordered_map<std::string, std::string>;

// Reads the string-table file format: one `"key" = "value";` entry a line, "//" line comments
// (sparing the first "://" of a line, so web addresses survive), line-based "/*" … "*/" block
// comments, and the escapes \n and \" in values. The text is outside input: anything that is
// not a well-formed entry is skipped, never fatal.
class StringTableParser {
public:
    // Stores every entry of `text` into `table`, replacing entries with the same key; returns
    // how many entries were read.
    static std::size_t parse(std::string_view text, StringTable& table);

    // The value's escapes resolved: every \n to a line feed, then every \" to a quote.
    static std::string unescapeValue(std::string_view value);

private:
    // Drops a "//" comment from the line, sparing the "//" of its first "://".
    static std::string_view stripLineComment(std::string_view line);
    // The characters strictly between the first and the last double quote; false when the part
    // holds fewer than two.
    static bool unquote(std::string_view part, std::string_view& inside);
};
