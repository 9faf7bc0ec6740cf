/*
 * Reads a string table line by line into a StringTable, one entry per line of the form "key" =
 * "value";. For each line parse skips block comments, cuts off a line comment, splits at the first
 * equals sign and takes the text between the quotes on each side; a line that does not fit is
 * passed over. When the caller gives a warnings list, checkEncoding examines the whole text first
 * and parse adds its own findings at the end. Warnings do not stop the parsing, and the pieces
 * stay views into the text until they are stored.
 */
#include "services/StringTableParser.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Utf8.h"

namespace {

constexpr std::string_view kBlockOpen = "/*";
constexpr std::string_view kBlockClose = "*/";
constexpr std::string_view kAddressMark = "://";
constexpr std::string_view kLineComment = "//";

std::string_view trimSpacesAndTabs(std::string_view part) {
    const auto first = part.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = part.find_last_not_of(" \t");
    return part.substr(first, last - first + 1);
}

bool contains(std::string_view line, std::string_view what) {
    return line.find(what) != std::string_view::npos;
}

// Replaces every non-overlapping `from`, scanning left to right.
std::string replaceAll(std::string_view text, std::string_view from, char to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (auto found = text.find(from); found != std::string_view::npos;
         found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.push_back(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::size_t lineOf(std::string_view text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(std::count(
                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

bool StringTableParser::checkEncoding(std::string_view text, std::vector<Warning>& warnings) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        warnings.push_back(
            {1, "the table is UTF-16 (it starts with a byte-order mark), not UTF-8"});
        return false;
    }
    // The caller's list may already hold warnings, so only those added here decide the result.
    const std::size_t before = warnings.size();
    if (const auto bad = eng::utf8::firstMalformed(text); bad != std::string_view::npos) {
        char byte[8];
        // Going through unsigned char keeps a byte such as 0xFF from being widened as a negative
        // number, where char is signed, and printed with extra digits.
        std::snprintf(byte, sizeof byte, "0x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(text[bad])));
        warnings.push_back({lineOf(text, bad), std::string("not valid UTF-8 (byte ") + byte + ")"});
    }
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        warnings.push_back({lineOf(text, nul), "a NUL byte: UTF-16 without a byte-order mark?"});
    }
    for (auto cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 1)) {
        if (cr + 1 == text.size() || text[cr + 1] != '\n') {
            warnings.push_back(
                {lineOf(text, cr),
                 "a line ends in a carriage return alone; only a line feed ends a line"});
            break;
        }
    }
    return warnings.size() == before;
}

std::size_t StringTableParser::parse(std::string_view text, StringTable& table,
                                     std::vector<Warning>* warnings) {
    // A table in the wrong encoding or with the wrong line ends yields no entry as a consequence.
    const bool encodingFine = !warnings || checkEncoding(text, *warnings);
    std::size_t entries = 0;
    bool inBlockComment = false;
    std::size_t blockCommentLine = 0;
    std::size_t lineNumber = 0;
    bool hasContent = false;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        auto lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNumber;

        // Block comments are whole lines: a "*/" on the opening line does not close it.
        if (inBlockComment) {
            if (contains(line, kBlockClose)) inBlockComment = false;
            continue;
        }
        // The mark counts anywhere in the line, even inside quotes, and the line that carries it
        // gives no entry.
        if (contains(line, kBlockOpen)) {
            inBlockComment = true;
            blockCommentLine = lineNumber;
            continue;
        }

        line = stripLineComment(line);
        // The \r is in the set so that an empty line ending in \r\n does not count as content.
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) hasContent = true;
        // The first equals sign splits the line, so a value may contain one but a key may not:
        // "a=b" = "c" leaves "a on the left, with a single quote, and is skipped.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key, value;
        if (!unquote(trimSpacesAndTabs(line.substr(0, equals)), key) ||
            !unquote(trimSpacesAndTabs(line.substr(equals + 1)), value)) {
            continue;
        }
        // Only the value is unescaped; the key is stored as written. A repeated key takes the
        // later value and still counts as an entry.
        table.insert_or_assign(std::string(key), unescapeValue(value));
        ++entries;
    }
    if (warnings && inBlockComment) {
        warnings->push_back(
            {blockCommentLine, "this \"/*\" is never closed: every line after it is skipped"});
    }
    if (warnings && encodingFine && entries == 0 && hasContent) {
        warnings->push_back({0, "the table has lines but no entry (\"key\" = \"value\";)"});
    }
    return entries;
}

std::string StringTableParser::unescapeValue(std::string_view value) {
    return replaceAll(replaceAll(value, "\\n", '\n'), "\\\"", '"');
}

std::string_view StringTableParser::stripLineComment(std::string_view line) {
    const auto address = line.find(kAddressMark);
    const auto searchFrom = address == std::string_view::npos ? 0 : address + kAddressMark.size();
    const auto comment = line.find(kLineComment, searchFrom);
    return comment == std::string_view::npos ? line : line.substr(0, comment);
}

bool StringTableParser::unquote(std::string_view part, std::string_view& inside) {
    const auto first = part.find('"');
    const auto last = part.rfind('"');
    // One quote alone is no pair. Taking the outermost quotes keeps escaped ones inside and drops
    // a closing semicolon: "a \"b\""; gives a \"b\".
    if (first == std::string_view::npos || first == last) return false;
    inside = part.substr(first + 1, last - first - 1);
    return true;
}
