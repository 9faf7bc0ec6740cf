#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Variant.h"

// Reads JSON text (outside input, such as a file of remote values) into a Variant: objects
// become maps, arrays vectors, integers that fit 64 bits integers, other numbers doubles.
// Strict: anything that is not one well-formed JSON value (with surrounding white space) is an
// error, reported with its byte offset. Nesting is limited so that hostile input cannot
// exhaust the stack.
class JsonReader {
  public:
    struct Result {
        std::optional<eng::Variant> value;  // none on error
        std::string error;                  // what went wrong and where
    };

    static Result parse(std::string_view text);

    // `text` as a JSON string literal, quotes included (for writing JSON).
    static std::string quote(std::string_view text);

    static constexpr int kMaxDepth = 64;

  private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool parseValue(eng::Variant& out, int depth);
    bool parseObject(eng::Variant& out, int depth);
    bool parseArray(eng::Variant& out, int depth);
    // The elements between the opening bracket at the current position and `close`, separated
    // by commas.
    bool parseList(char close, const std::function<bool()>& parseElement);
    bool parseString(std::string& out);
    bool parseEscape(std::string& out);
    bool parseHex4(unsigned& out);
    bool parseNumber(eng::Variant& out);
    bool parseLiteral(std::string_view word, eng::Variant value, eng::Variant& out);
    void skipWhiteSpace();
    bool fail(const char* what);
    [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};
