#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng::utf8 {

// The code points of a UTF-8 text; malformed sequences become U+FFFD.
[[nodiscard]] std::vector<char32_t> decode(const std::string& text);
// The offset of the first byte that does not start a well-formed sequence, or npos.
[[nodiscard]] std::size_t firstMalformed(std::string_view text);
// Appends the UTF-8 form of one code point.
void append(std::string& out, char32_t codePoint);

}  // namespace eng::utf8
