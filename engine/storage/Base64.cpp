/*
 * Converts between bytes and base64 text, three bytes to four characters. The encoder works in
 * whole groups and pads the tail; the decoder collects bits and releases a byte whenever eight are
 * in hand, so white space may fall anywhere, even inside a group.
 */
#include "engine/storage/Base64.h"

namespace eng {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string base64Encode(const VariantData& bytes) {
    std::string out;
    // The exact output length, rounded up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8
    // characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned triple = unsigned(bytes[i]) << 16 | unsigned(bytes[i + 1]) << 8 | bytes[i + 2];
        out += kAlphabet[triple >> 18 & 63];
        out += kAlphabet[triple >> 12 & 63];
        out += kAlphabet[triple >> 6 & 63];
        out += kAlphabet[triple & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: a lone 0x4D splits into 19 and 16, which gives
        // "TQ==".
        unsigned triple = unsigned(bytes[i]) << 16 | (rest == 2 ? unsigned(bytes[i + 1]) << 8 : 0u);
        out += kAlphabet[triple >> 18 & 63];
        out += kAlphabet[triple >> 12 & 63];
        out += rest == 2 ? kAlphabet[triple >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<VariantData> base64Decode(std::string_view text) {
    VariantData out;
    out.reserve(text.size() / 4 * 3);
    unsigned accumulator = 0;
    int bits = 0;
    int sextets = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = sextetOf(c);
        if (value < 0 || padding) return std::nullopt;
        // At most 6 bits wait from earlier characters, so no more than 12 matter here; the mask
        // drops those already sent out.
        accumulator = (accumulator << 6 | unsigned(value)) & 0xFFFFFF;
        bits += 6;
        ++sextets;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>(accumulator >> bits & 0xFF));
        }
    }
    // A lone sextet in the last group cannot encode a byte.
    if (sextets % 4 == 1) return std::nullopt;
    return out;
}

}  // namespace eng
