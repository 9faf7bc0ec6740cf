// The letter splitter and the capitals on arbitrary bytes: the letters must be the text's own
// bytes in order (up to the first byte that cannot start a letter), each one sequence long, and
// capitals of capitals must not change again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/Letters.h"

namespace {

[[noreturn]] void failWith(const char* what, const std::string& text) {
    std::fprintf(stderr, "LettersFuzz: %s (input of %zu bytes)\n", what, text.size());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the interface language so that the Turkish rule is fuzzed too.
    const std::string language = size > 0 && (data[0] & 1) ? "tr" : "en";
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string joined;
    for (const std::string& letter : utf8_letters(text)) {
        if (letter.empty() || letter.size() > 4) failWith("letter of a bad length", text);
        joined += letter;
    }
    if (text.compare(0, joined.size(), joined) != 0)
        failWith("letters are not a prefix of the text", text);
    if (joined.size() < text.size()) {
        auto stop = static_cast<unsigned char>(text[joined.size()]);
        bool cannotLead = (stop >= 0x80 && stop <= 0xBF) || stop >= 0xF8;
        if (!cannotLead) failWith("split stopped at a byte that starts a letter", text);
    }

    const LetterSet keep{"a"};
    const LetterMap custom{{"b", "ẞ"}};
    std::string upper = upper_string(text, keep, custom, language);
    std::string letterByLetter;
    for (const std::string& letter : utf8_letters(joined))
        letterByLetter += upper_letter(letter, keep, custom, language);
    if (upper != letterByLetter) failWith("upper_string differs from its letters' capitals", text);
    if (upper_string(upper, {}, {}, language) !=
        upper_string(upper_string(upper, {}, {}, language), {}, {}, language))
        failWith("capitals change when upper-cased again", text);
    return 0;
}
