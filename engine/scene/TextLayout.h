#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Line breaking shared by every kind of label. Text breaks at new lines, then, to fit a width,
// at spaces and between CJK characters; a word wider than the width is broken between its
// characters.
namespace text {

// Ideographs, kana, hangul and CJK punctuation: a line may break before or after them.
bool isCjk(char32_t codePoint);

// The lines of `text` no wider than `maxWidth` (0: no limit) as measured by `measure`.
std::vector<std::string> wrap(const std::string& text, float maxWidth,
                              const std::function<float(const std::string&)>& measure);

}  // namespace text
}  // namespace eng
