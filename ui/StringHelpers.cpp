/*
 * Provides text utilities without shared state: formatting into a buffer that grows to fit,
 * replacement in place, and splitting at a separator.
 */
#include "ui/StringHelpers.h"

#include <cstdarg>
#include <cstdio>

std::string detail::formatVarargs(const char* format, std::size_t formatLength, ...) {
    std::string result(formatLength * 2 + 1, '\0');
    for (;;) {
        // Each attempt starts a new va_list, because vsnprintf leaves the one it used
        // indeterminate.
        va_list arguments;
        va_start(arguments, formatLength);
        int needed = std::vsnprintf(result.data(), result.size(), format, arguments);
        va_end(arguments);
        if (needed < 0) return {};
        if (static_cast<std::size_t>(needed) < result.size()) {
            result.resize(static_cast<std::size_t>(needed));
            return result;
        }
        // The extra byte is for the terminating null: a result of 10 characters needs 11, and the
        // next pass then fits.
        result.resize(static_cast<std::size_t>(needed) + 1);
    }
}

void string_replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty() || text.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::vector<std::string> split_string(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(start, end - start));
        // For "a,,b," this yields "a", "" and "b"; after the last comma start equals the size,
        // which ends the loop.
        start = end + 1;
    }
    return pieces;
}
