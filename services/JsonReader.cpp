/*
 * Parses JSON text into an engine variant by recursive descent, and quotes strings for writing
 * JSON. One short-lived reader holds the position and the first error; parseValue looks at one
 * character and hands over to the method for that kind of value, and objects and arrays come back
 * to it through parseList. Each step leaves the position just after what it consumed and returns
 * false on failure, which its caller passes straight up. A failed parse therefore yields no
 * partial value, only an error with its byte offset.
 */
#include "services/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Utf8.h"

namespace {

// A plain range test, because std::isdigit is undefined for negative char values.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

JsonReader::Result JsonReader::parse(std::string_view text) {
    JsonReader reader(text);
    eng::Variant value;
    reader.skipWhiteSpace();
    if (!reader.parseValue(value, 0)) return {std::nullopt, reader.error_};
    reader.skipWhiteSpace();
    if (!reader.atEnd()) {
        // One text holds one value: "1 2" fails here at byte 2.
        reader.fail("unexpected text after the value");
        return {std::nullopt, reader.error_};
    }
    return {std::move(value), {}};
}

// Records the first error only, so the place nearest the cause is kept. It always returns false,
// which lets callers fail and return in one statement.
bool JsonReader::fail(const char* what) {
    if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(pos_);
    return false;
}

void JsonReader::skipWhiteSpace() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
        ++pos_;
    }
}

bool JsonReader::parseValue(eng::Variant& out, int depth) {
    // The outermost value has depth 0 and each enclosing bracket adds one. The limit bounds the
    // recursion, so a long run of '[' cannot exhaust the stack.
    if (depth > kMaxDepth) return fail("nested too deeply");
    switch (peek()) {
        case '{':
            return parseObject(out, depth + 1);
        case '[':
            return parseArray(out, depth + 1);
        case '"': {
            std::string text;
            if (!parseString(text)) return false;
            out = eng::Variant(std::move(text));
            return true;
        }
        case 't':
            return parseLiteral("true", eng::Variant(true), out);
        case 'f':
            return parseLiteral("false", eng::Variant(false), out);
        case 'n':
            return parseLiteral("null", eng::Variant(), out);
        default:
            // Everything else lands here, digits and '-' as well as characters that can start no
            // value; parseNumber rejects the latter.
            return parseNumber(out);
    }
}

bool JsonReader::parseObject(eng::Variant& out, int depth) {
    eng::VariantMap map;
    const bool parsed = parseList('}', [&] {
        if (peek() != '"') return fail("expected a key");
        std::string key;
        if (!parseString(key)) return false;
        skipWhiteSpace();
        if (peek() != ':') return fail("expected ':'");
        ++pos_;
        skipWhiteSpace();
        eng::Variant value;
        if (!parseValue(value, depth)) return false;
        // A repeated key keeps its last value: {"a":1,"a":2} gives 2.
        map.insert_or_assign(std::move(key), std::move(value));
        return true;
    });
    if (parsed) out = eng::Variant(std::move(map));
    return parsed;
}

bool JsonReader::parseArray(eng::Variant& out, int depth) {
    eng::VariantVector vector;
    const bool parsed = parseList(']', [&] {
        eng::Variant value;
        if (!parseValue(value, depth)) return false;
        vector.push_back(std::move(value));
        return true;
    });
    if (parsed) out = eng::Variant(std::move(vector));
    return parsed;
}

// Expects the position on the opening bracket and consumes everything through the closing one. The
// callback parses one element and must leave the position right after it.
bool JsonReader::parseList(char close, const std::function<bool()>& parseElement) {
    ++pos_;  // the opening bracket
    skipWhiteSpace();
    // Only an empty list may close here. After a comma the loop demands another element, so "[1,]"
    // fails at byte 3.
    if (peek() == close) {
        ++pos_;
        return true;
    }
    while (true) {
        skipWhiteSpace();
        if (!parseElement()) return false;
        skipWhiteSpace();
        if (peek() == ',') {
            ++pos_;
            continue;
        }
        if (peek() != close)
            return fail(close == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
        ++pos_;
        return true;
    }
}

bool JsonReader::parseString(std::string& out) {
    ++pos_;  // opening quote
    while (!atEnd()) {
        const char c = text_[pos_];
        if (c == '"') {
            ++pos_;
            return true;
        }
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // text would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
        if (c == '\\') {
            ++pos_;
            if (!parseEscape(out)) return false;
            continue;
        }
        out.push_back(c);
        ++pos_;
    }
    return fail("unterminated string");
}

bool JsonReader::parseEscape(std::string& out) {
    // The text may end right after the backslash, so this check must come before the read below.
    if (atEnd()) return fail("unterminated escape");
    const char c = text_[pos_++];
    switch (c) {
        case '"':
            out.push_back('"');
            return true;
        case '\\':
            out.push_back('\\');
            return true;
        case '/':
            out.push_back('/');
            return true;
        case 'b':
            out.push_back('\b');
            return true;
        case 'f':
            out.push_back('\f');
            return true;
        case 'n':
            out.push_back('\n');
            return true;
        case 'r':
            out.push_back('\r');
            return true;
        case 't':
            out.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            // Steps back so that the reported offset is that of the unknown letter, not of the
            // byte after it.
            --pos_;
            return fail("unknown escape");
    }
    unsigned codePoint = 0;
    if (!parseHex4(codePoint)) return false;
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        // A high surrogate must be followed by an escaped low one.
        unsigned low = 0;
        // At the end of the text substr gives a shorter or empty view, so a missing second half
        // fails the comparison instead of being read past the end.
        if (text_.substr(pos_, 2) != "\\u") return fail("lone surrogate");
        pos_ += 2;
        if (!parseHex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return fail("lone surrogate");
        // Each half carries ten bits: for D83D and DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
        return fail("lone surrogate");
    }
    eng::utf8::append(out, codePoint);
    return true;
}

bool JsonReader::parseHex4(unsigned& out) {
    // The position never passes the end, so this unsigned subtraction cannot wrap.
    if (text_.size() - pos_ < 4) return fail("short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text_[pos_++];
        // Digits come most significant first: "00e9" builds 0, 0, 0xe, 0xe9.
        out <<= 4;
        if (isDigit(c)) {
            out |= static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            out |= static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            out |= static_cast<unsigned>(c - 'A' + 10);
        } else {
            return fail("bad \\u escape");
        }
    }
    return true;
}

bool JsonReader::parseNumber(eng::Variant& out) {
    const std::size_t start = pos_;
    // The digit loops below do not test for the end of the text, so they rely on peek giving a
    // non-digit there.
    if (peek() == '-') ++pos_;
    if (peek() == '0') {
        // Nothing more is taken after a leading zero: "01" ends here as 0, and parse then rejects
        // the 1 as unexpected text.
        ++pos_;
    } else if (isDigit(peek())) {
        while (isDigit(peek())) ++pos_;
    } else {
        return fail("unexpected character");
    }
    // The spelling decides the type, not the value: 100 is stored as an integer, 1e2 and 100.0 as
    // doubles.
    bool integral = true;
    if (peek() == '.') {
        integral = false;
        ++pos_;
        if (!isDigit(peek())) return fail("digits expected after '.'");
        while (isDigit(peek())) ++pos_;
    }
    if (peek() == 'e' || peek() == 'E') {
        integral = false;
        ++pos_;
        if (peek() == '+' || peek() == '-') ++pos_;
        if (!isDigit(peek())) return fail("digits expected in the exponent");
        while (isDigit(peek())) ++pos_;
    }
    // from_chars ignores the locale, so a decimal comma in the environment changes nothing.
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (integral) {
        long long value = 0;
        // An integer too large for long long, such as 9223372036854775808, is not an error: it
        // falls through and is read again as a double.
        if (std::from_chars(first, last, value).ec == std::errc()) {
            out = eng::Variant(value);
            return true;
        }
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // Rejects numbers that a double cannot hold, such as 1e400, rather than storing an infinity.
    if (ec != std::errc() || end != last || !std::isfinite(value)) {
        return fail("number out of range");
    }
    out = eng::Variant(value);
    return true;
}

bool JsonReader::parseLiteral(std::string_view word, eng::Variant value, eng::Variant& out) {
    // Compares only the word's own length: "truex" passes as true, and the x is rejected by
    // whatever reads on from there.
    if (text_.substr(pos_, word.size()) != word) return fail("unexpected word");
    pos_ += word.size();
    out = std::move(value);
    return true;
}

// Writes only escapes that parseEscape understands, so parse can read the result back. Bytes from
// 0x80 up pass through unchanged.
std::string JsonReader::quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}
