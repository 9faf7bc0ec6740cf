/*
 * Moves a cursor through a string. Each scan clears its output, finds an end index and hands it to
 * consumeUpTo, the one place that advances position_ and handles empty matches and the end of the
 * text. The scans test isAtEnd first, because a position of -1 would turn into a huge unsigned
 * index.
 */
#include "ui/StringScanner.h"

namespace {

void clear(std::string* out) {
    if (out) out->clear();
}

}  // namespace

bool StringScanner::consumeUpTo(std::size_t end, std::string* out) {
    auto start = static_cast<std::size_t>(position_);
    // A failed search passes npos, which becomes the whole rest of the text here.
    if (end >= text_.size()) end = text_.size();
    if (end <= start) return false;
    if (out) out->assign(text_, start, end - start);
    position_ = end >= text_.size() ? -1 : static_cast<int>(end);
    return true;
}

bool StringScanner::scanUpToString(const std::string& delimiter, std::string* out) {
    clear(out);
    if (isAtEnd()) return false;
    std::size_t found = text_.find(delimiter, static_cast<std::size_t>(position_));
    return consumeUpTo(found, out);
}

bool StringScanner::scanString(const std::string& s, std::string* out) {
    clear(out);
    if (isAtEnd() || s.empty()) return false;
    // Near the end compare sees fewer characters than s has, which counts as a mismatch.
    if (text_.compare(static_cast<std::size_t>(position_), s.size(), s) != 0) return false;
    return consumeUpTo(static_cast<std::size_t>(position_) + s.size(), out);
}

bool StringScanner::scanUpToCharactersFromString(const std::string& set, std::string* out) {
    clear(out);
    if (isAtEnd()) return false;
    std::size_t found = text_.find_first_of(set, static_cast<std::size_t>(position_));
    return consumeUpTo(found, out);
}

bool StringScanner::scanCharactersFromString(const std::string& set, std::string* out) {
    clear(out);
    if (isAtEnd()) return false;
    std::size_t end = text_.find_first_not_of(set, static_cast<std::size_t>(position_));
    return consumeUpTo(end, out);
}

std::string StringScanner::remainingString() const {
    if (isAtEnd()) return {};
    return text_.substr(static_cast<std::size_t>(position_));
}
