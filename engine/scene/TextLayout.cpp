#include "engine/scene/TextLayout.h"

namespace eng::text {
namespace {

// A piece of a paragraph that stays on one line: a word with its following spaces, or one CJK
// character.
struct Piece {
    std::string text;
    std::string trimmed;  // without trailing spaces, for measuring at the end of a line
};

std::vector<Piece> splitPieces(const std::vector<char32_t>& codePoints) {
    std::vector<Piece> pieces;
    Piece current;
    bool inSpaces = false;
    auto flush = [&] {
        if (!current.text.empty()) pieces.push_back(current);
        current = {};
        inSpaces = false;
    };
    for (char32_t c : codePoints) {
        if (c == U' ') {
            current.text += ' ';
            inSpaces = true;
            continue;
        }
        if (inSpaces || isCjk(c)) flush();
        appendUtf8(current.text, c);
        appendUtf8(current.trimmed, c);
        if (isCjk(c)) flush();
    }
    flush();
    return pieces;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Breaks a single over-long word between its characters.
void breakWord(const std::string& word, float maxWidth, const std::function<float(const std::string&)>& measure,
               std::vector<std::string>& lines, std::string& rest) {
    std::string line;
    for (char32_t c : decodeUtf8(word)) {
        std::string candidate = line;
        appendUtf8(candidate, c);
        if (!line.empty() && measure(trimRight(candidate)) > maxWidth) {
            lines.push_back(line);
            line.clear();
            appendUtf8(line, c);
        } else {
            line = candidate;
        }
    }
    rest = line;
}

void wrapParagraph(const std::string& paragraph, float maxWidth,
                   const std::function<float(const std::string&)>& measure, std::vector<std::string>& lines) {
    std::string line;
    for (const Piece& piece : splitPieces(decodeUtf8(paragraph))) {
        std::string candidate = line + piece.trimmed;
        if (line.empty() || measure(trimRight(candidate)) <= maxWidth) {
            if (line.empty() && measure(piece.trimmed) > maxWidth) {
                breakWord(piece.text, maxWidth, measure, lines, line);
                continue;
            }
            line += piece.text;
            continue;
        }
        lines.push_back(trimRight(line));
        line.clear();
        if (measure(piece.trimmed) > maxWidth)
            breakWord(piece.text, maxWidth, measure, lines, line);
        else
            line = piece.text;
    }
    lines.push_back(trimRight(line));
}

}  // namespace

std::vector<char32_t> decodeUtf8(const std::string& utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    std::size_t i = 0, n = utf8.size();
    while (i < n) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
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

bool isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF)      // hangul jamo
           || (c >= 0x2E80 && c <= 0x303F)   // radicals, CJK symbols and punctuation
           || (c >= 0x3040 && c <= 0x30FF)   // hiragana, katakana
           || (c >= 0x3130 && c <= 0x318F)   // hangul compatibility jamo
           || (c >= 0x3400 && c <= 0x4DBF)   // extension A
           || (c >= 0x4E00 && c <= 0x9FFF)   // unified ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)   // hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)   // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)   // full-width forms
           || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<std::string> wrap(const std::string& text, float maxWidth,
                              const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth > 0)
            wrapParagraph(paragraph, maxWidth, measure, lines);
        else
            lines.push_back(paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace eng::text
