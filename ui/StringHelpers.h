#pragma once

#include <string>
#include <vector>

namespace detail {
// vsnprintf into a buffer that starts at twice the format's length and grows as needed.
std::string formatVarargs(const char* format, std::size_t formatLength, ...);
}  // namespace detail

// printf-style formatting into a string of any length ("%d", "%s" with a C string, "%.1f" …).
// A template rather than a C variadic function, because va_start on a reference parameter is
// undefined; the arguments still travel as C varargs, so std::string must be passed as c_str().
template <typename... Args>
[[nodiscard]] std::string string_format(const std::string& format, Args... args) {
    return detail::formatVarargs(format.c_str(), format.size(), args...);
}

// Replaces every occurrence of `from` in `text` by `to`, left to right, resuming after each
// inserted `to` (so a `to` containing `from` does not loop). Empty `from` or `text`: no change.
void string_replace(std::string& text, const std::string& from, const std::string& to);

// The pieces of `text` between separators, in order. Empty pieces between two separators are
// kept; a separator at the very end adds no empty piece; an empty text gives no pieces.
[[nodiscard]] std::vector<std::string> split_string(const std::string& text, char separator);
