/*
 * Turns a text into display lines by greedy packing. `wrap` cuts the text at new lines and hands
 * each paragraph to `wrapParagraph`, which decodes it, has `splitPieces` cut it into unbreakable
 * pieces and adds pieces to a line while the caller's `measure` says it fits. `breakWord` takes
 * over when a piece alone is wider than the limit, and gives back its unfinished last line to be
 * packed further. Widths are measured without trailing spaces, so spaces hang past the edge
 * instead of forcing a break.
 */
#include "engine/scene/TextLayout.h"

#include "engine/core/Utf8.h"

namespace eng::text {
namespace {

// A piece of a paragraph that stays on one line: a word with its following spaces, or one CJK
// character.
struct Piece {
    // Can be spaces alone, with `trimmed` empty: spaces at the start of a paragraph or after a CJK
    // character form their own piece.
    std::string text;
    std::string trimmed;  // without trailing spaces, for measuring at the end of a line
};

// Punctuation that closes what precedes it and so never starts a line.
bool isClosingPunctuation(char32_t c) {
    switch (c) {
        case U'、':
        case U'。':
        case U'，':
        case U'．':
        case U'！':
        case U'？':
        case U'：':
        case U'；':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'〉':
        case U'》':
        // The long-vowel mark lengthens the kana before it, so it stays with it like closing
        // punctuation.
        case U'ー':
        case U'…':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')':
            return true;
        default:
            return false;
    }
}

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
        // `current` is empty outside spaces only at the start or just after a CJK flush, so the
        // last piece is the right one to extend: "中。文" gives "中。" and "文". This test precedes the
        // isCjk one because marks such as 。 satisfy both.
        if (!inSpaces && current.text.empty() && !pieces.empty() && isClosingPunctuation(c)) {
            // Glued to the CJK character before it.
            utf8::append(pieces.back().text, c);
            utf8::append(pieces.back().trimmed, c);
            continue;
        }
        if (inSpaces || isCjk(c)) flush();
        utf8::append(current.text, c);
        utf8::append(current.trimmed, c);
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
void breakWord(const std::string& word, float maxWidth,
               const std::function<float(const std::string&)>& measure,
               std::vector<std::string>& lines, std::string& rest) {
    std::string line;
    for (char32_t c : utf8::decode(word)) {
        std::string candidate = line;
        utf8::append(candidate, c);
        // A line takes its first character unmeasured, so a width below one character still makes
        // progress.
        if (!line.empty() && measure(trimRight(candidate)) > maxWidth) {
            lines.push_back(line);
            line.clear();
            utf8::append(line, c);
        } else {
            line = candidate;
        }
    }
    rest = line;
}

void wrapParagraph(const std::string& paragraph, float maxWidth,
                   const std::function<float(const std::string&)>& measure,
                   std::vector<std::string>& lines) {
    std::string line;
    for (const Piece& piece : splitPieces(utf8::decode(paragraph))) {
        std::string candidate = line + piece.trimmed;
        // With a limit of 5 and characters 1 wide, "ab cd efg" packs "ab cd " (5 when trimmed);
        // adding "efg" would make 9, so "ab cd" is emitted and "efg" starts the next line.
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
        // An over-long word starts on a fresh line rather than filling the room left on the
        // previous one.
        if (measure(piece.trimmed) > maxWidth)
            breakWord(piece.text, maxWidth, measure, lines, line);
        else
            line = piece.text;
    }
    lines.push_back(trimRight(line));
}

}  // namespace

// Hangul syllables count too, so Korean text may break inside a word, not just at its spaces.
bool isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF)     // hangul jamo
           || (c >= 0x2E80 && c <= 0x303F)  // radicals, CJK symbols and punctuation
           || (c >= 0x3040 && c <= 0x30FF)  // hiragana, katakana
           || (c >= 0x3130 && c <= 0x318F)  // hangul compatibility jamo
           || (c >= 0x3400 && c <= 0x4DBF)  // extension A
           || (c >= 0x4E00 && c <= 0x9FFF)  // unified ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)  // hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)  // full-width forms
           || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<std::string> wrap(const std::string& text, float maxWidth,
                              const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Yields one line more than there are new lines: "" gives one empty line, "a\n" gives "a" and
    // "".
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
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
