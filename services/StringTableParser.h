#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One language's texts by key.
using StringTable = std::unordered_map<std::string, std::string>;

// Reads the string-table file format: one `"key" = "value";` entry a line, "//" line comments
// (sparing the first "://" of a line, so web addresses survive), line-based "/*" … "*/" block
// comments, and the escapes \n and \" in values. The text is outside input: anything that is
// not a well-formed entry is skipped, never fatal.
class StringTableParser {
  public:
    // What the rules pass over in silence but a translator must hear of: a table that is not
    // UTF-8, line ends that are carriage returns only, a block comment never closed, a table with
    // lines but no entry. `line` counts from 1; 0 means the whole table.
    struct Warning {
        std::size_t line;
        std::string message;
    };

    // Stores every entry of `text` into `table`, replacing entries with the same key; returns
    // how many entries were read. With `warnings`, the table's problems are added to it.
    static std::size_t parse(std::string_view text, StringTable& table,
                             std::vector<Warning>* warnings = nullptr);

    // The value's escapes resolved: every \n to a line feed, then every \" to a quote.
    static std::string unescapeValue(std::string_view value);

  private:
    // False when it found a problem.
    static bool checkEncoding(std::string_view text, std::vector<Warning>& warnings);
    // Drops a "//" comment from the line, sparing the "//" of its first "://".
    static std::string_view stripLineComment(std::string_view line);
    // The characters strictly between the first and the last double quote; false when the part
    // holds fewer than two.
    static bool unquote(std::string_view part, std::string_view& inside);
};
