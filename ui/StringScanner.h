#pragma once

#include <string>

// A cursor over a string for the markup parser. Every scanning operation takes an optional
// output string, clears it first, and answers true when it consumed something. Position −1
// means the text is used up; reaching the end of the text by a scan also uses it up.
class StringScanner {
  public:
    explicit StringScanner(std::string text) : text_(std::move(text)) {}
    virtual ~StringScanner() = default;

    // Consumes everything up to `delimiter`. Not found: the rest, and the scanner is used up.
    // Found right at the position: false, nothing consumed.
    bool scanUpToString(const std::string& delimiter, std::string* out = nullptr);
    // Consumes `s` if the text at the position starts with it.
    bool scanString(const std::string& s, std::string* out = nullptr);
    // Like scanUpToString, but stops at the first byte that belongs to `set`.
    bool scanUpToCharactersFromString(const std::string& set, std::string* out = nullptr);
    // Consumes the run of bytes that belong to `set`; false if the position holds none.
    bool scanCharactersFromString(const std::string& set, std::string* out = nullptr);

    // The unscanned rest; empty when used up.
    [[nodiscard]] std::string remainingString() const;
    [[nodiscard]] bool isAtEnd() const { return position_ < 0; }
    [[nodiscard]] int position() const { return position_; }
    [[nodiscard]] const std::string& text() const { return text_; }

  private:
    // Takes [position, end) into `out` and moves to `end`; the end of the text uses the scanner up.
    bool consumeUpTo(std::size_t end, std::string* out);

    std::string text_;
    int position_ = 0;
};
