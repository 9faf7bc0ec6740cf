#include "services/StringTableParser.h"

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

}  // namespace

std::size_t StringTableParser::parse(std::string_view text, StringTable& table) {
    std::size_t entries = 0;
    bool inBlockComment = false;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        auto lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        // Block comments are whole lines: a "*/" on the opening line does not close it.
        if (inBlockComment) {
            if (contains(line, kBlockClose)) inBlockComment = false;
            continue;
        }
        if (contains(line, kBlockOpen)) {
            inBlockComment = true;
            continue;
        }

        line = stripLineComment(line);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key, value;
        if (!unquote(trimSpacesAndTabs(line.substr(0, equals)), key) ||
            !unquote(trimSpacesAndTabs(line.substr(equals + 1)), value)) {
            continue;
        }
        table.insert_or_assign(std::string(key), unescapeValue(value));
        ++entries;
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
    if (first == std::string_view::npos || first == last) return false;
    inside = part.substr(first + 1, last - first - 1);
    return true;
}
