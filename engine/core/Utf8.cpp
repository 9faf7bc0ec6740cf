/*
 * Converts between UTF-8 bytes and code points. Decoding and checking both walk the text through
 * sequenceAt, so they agree on what is well formed; they differ in that decode replaces a bad byte
 * and goes on, while firstMalformed stops there.
 */
#include "engine/core/Utf8.h"

namespace eng::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence at `i` with its code point, or 0 when it is malformed.
int sequenceAt(std::string_view text, std::size_t i, char32_t& code) {
    // The byte must be unsigned, or lead bytes above 0x7F would turn negative and match the wrong
    // length.
    auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // For E2 82 AC the lead gives 2, then 0x82, then 0x20AC.
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if (!isContinuation(byte)) return 0;
        code = (code << 6) | (byte & 0x3F);
    }
    // Indexed by length: a smaller value was encoded with more bytes than it needs, such as C0 80
    // for zero. Surrogates are refused too.
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::vector<char32_t> decode(const std::string& text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        const int length = sequenceAt(text, i, code);
        out.push_back(length == 0 ? kReplacement : code);
        // Skipping just one byte lets decoding resume at the next possible lead; a cut-off E2 82
        // therefore yields two replacements.
        i += length == 0 ? 1 : static_cast<std::size_t>(length);
    }
    return out;
}

std::size_t firstMalformed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const int length = sequenceAt(text, i, code);
        if (length == 0) return i;
        i += static_cast<std::size_t>(length);
    }
    return std::string_view::npos;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace eng::utf8
