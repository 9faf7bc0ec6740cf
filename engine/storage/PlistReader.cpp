/*
 * Parses an XML property list into a Variant in one forward pass over the text, with `pos_` as the
 * shared cursor. `readDocument` loops over the tags: an opened container is pushed on `stack_`, a
 * leaf is read through to its closing tag at once, and a finished value goes to `deliver`, which
 * puts it in the innermost open container or makes it the root. A step that fails records its
 * message through `fail` and returns false, and its callers return at once, so the first error is
 * the one reported. A reader serves for one `read`, since its state is not reset.
 */
#include "engine/storage/PlistReader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/core/Utf8.h"
#include "engine/storage/Base64.h"
#include "engine/storage/Plist.h"

namespace eng {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Decimal or 0x-hexadecimal, optionally signed; values beyond 64 bits are clamped.
std::optional<long long> parseInteger(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // from_chars does not accept a 0x prefix, so it is removed here. A bare "0x" stays in base 10,
    // where parsing stops at the x and the text is refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    // Parsed as unsigned, so a second sign as in "--5" is refused and the magnitude of the lowest
    // 64-bit value still fits.
    unsigned long long magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Must come before the range check: an overlong number still has all its digits consumed and
    // goes on to be clamped, while "12a" stops early and is refused.
    if (end != text.data() + text.size()) return std::nullopt;
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // from_chars leaves `magnitude` at 0 on overflow; the largest value makes the comparisons
    // below clamp it.
    if (error == std::errc::result_out_of_range)
        magnitude = std::numeric_limits<unsigned long long>::max();
    // For -9223372036854775808 the magnitude is one above kMax, so min() is returned, which is the
    // exact value. Casting it first and then negating would overflow.
    if (negative) {
        if (magnitude > kMax) return std::numeric_limits<long long>::min();
        return -static_cast<long long>(magnitude);
    }
    return magnitude > kMax ? std::numeric_limits<long long>::max()
                            : static_cast<long long>(magnitude);
}

std::optional<double> parseReal(std::string_view text) {
    text = trimmed(text);
    // from_chars accepts a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    // from_chars leaves `value` at 0 in both cases, so 1e999 would read as 0 without this. The
    // copy gives strtod the terminating null that a view lacks.
    if (error == std::errc::result_out_of_range) {
        // Overflow or underflow: strtod gives the saturated value (inf or 0) that other readers
        // give.
        return std::strtod(std::string(text).c_str(), nullptr);
    }
    return value;
}

}  // namespace

std::optional<Variant> PlistReader::read(std::string& error) {
    // `readDocument` succeeds only with `root_` set, so the result holds a value.
    if (readDocument()) return std::move(root_);
    error = error_;
    return std::nullopt;
}

bool PlistReader::readDocument() {
    if (startsWith("\xEF\xBB\xBF")) pos_ += 3;
    // Tested before the loop, which would otherwise report such a file as text outside of an
    // element.
    if (startsWith("bplist")) return fail("binary property lists are not supported");
    while (true) {
        if (!skipMisc()) return false;
        if (atEnd()) break;
        if (text_[pos_] != '<') return fail("text outside of an element");
        Tag tag;
        if (!readTag(tag)) return false;
        // `readContent` consumes the closing tag of a leaf, so a closing tag that is valid here
        // belongs to a container or to <plist>.
        if (!(tag.closing ? handleCloseTag(tag) : handleOpenTag(tag))) return false;
    }
    // The innermost open container is the one named. The <plist> wrapper itself is optional: a
    // bare root value passes these checks.
    if (!stack_.empty()) return failTruncated(stack_.back().isDict ? "<dict>" : "<array>");
    if (inPlist_) return failTruncated("<plist>");
    if (!root_) return fail("no value in the property list");
    return true;
}

bool PlistReader::handleOpenTag(const Tag& tag) {
    if (tag.name == "plist") {
        if (plistSeen_ || root_ || !stack_.empty()) return fail("unexpected <plist>");
        plistSeen_ = true;
        // A self-closing <plist/> counts as already closed, so a value after it is refused, and
        // with none the document ends without a root.
        inPlist_ = !tag.selfClosing;
        return true;
    }
    if (root_ && stack_.empty()) return fail("more than one root value");
    if (plistSeen_ && !inPlist_) return fail("content after </plist>");
    if (tag.name == "dict" || tag.name == "array") {
        Variant empty = tag.name == "dict" ? Variant(VariantMap{}) : Variant(VariantVector{});
        // No closing tag will follow, so the empty container is delivered at once and takes no
        // place on the stack.
        if (tag.selfClosing) return deliver(std::move(empty));
        // With 512 containers open, opening one more fails.
        if (stack_.size() >= static_cast<std::size_t>(Plist::kMaxDepth))
            return fail("nesting too deep");
        // `deliver` would notice this too, but only at the closing tag; checking here puts the
        // line of the opening tag in the message.
        if (!stack_.empty() && stack_.back().isDict && !stack_.back().hasKey) {
            return fail("a value without a <key> in a <dict>");
        }
        stack_.push_back(Frame{tag.name == "dict", std::move(empty), {}, false});
        return true;
    }
    if (tag.name == "key") {
        if (stack_.empty() || !stack_.back().isDict) return fail("<key> outside of a <dict>");
        Frame& frame = stack_.back();
        if (frame.hasKey) return fail("two <key>s in a row");
        // `readContent` appends, and the key of the previous entry is still in the frame.
        frame.key.clear();
        if (!tag.selfClosing && !readContent("key", frame.key)) return false;
        // A separate flag is needed because an empty key, as from <key/>, is valid.
        frame.hasKey = true;
        return true;
    }
    Variant value;
    return readLeaf(tag, value) && deliver(std::move(value));
}

bool PlistReader::handleCloseTag(const Tag& tag) {
    if (tag.name == "plist") {
        if (!inPlist_ || !stack_.empty()) return fail("unexpected </plist>");
        inPlist_ = false;
        return true;
    }
    const bool isDict = tag.name == "dict";
    // A closing tag must match the innermost open container, so <dict><array></dict> fails at
    // </dict>.
    if ((!isDict && tag.name != "array") || stack_.empty() || stack_.back().isDict != isDict) {
        return fail("unexpected </" + std::string(tag.name) + ">");
    }
    if (stack_.back().hasKey) return fail("a <key> without a value");
    // The value is moved out before the pop destroys its frame, and the pop comes before `deliver`
    // so that the parent is on top to receive it.
    Variant value = std::move(stack_.back().value);
    stack_.pop_back();
    return deliver(std::move(value));
}

bool PlistReader::readLeaf(const Tag& tag, Variant& value) {
    const std::string name(tag.name);
    const bool isBoolean = name == "true" || name == "false";
    // Unknown names are refused before any content is read, so the message points at the tag
    // itself.
    if (!isBoolean && name != "string" && name != "integer" && name != "real" && name != "data" &&
        name != "date") {
        return fail("unknown element <" + name + ">");
    }
    std::string content;
    // A self-closing leaf has empty content: <string/> is an empty string, while <integer/> and
    // <real/> fail to parse.
    if (!tag.selfClosing && !readContent(name, content)) return false;
    if (isBoolean) {
        if (!trimmed(content).empty()) return fail("text inside <" + name + ">");
        value = Variant(name == "true");
    } else if (name == "string" || name == "date") {
        // A date is kept as its text, with no check of its form.
        value = Variant(std::move(content));
    } else if (name == "integer") {
        auto number = parseInteger(content);
        if (!number) return fail("not an integer: \"" + content.substr(0, 40) + "\"");
        value = Variant(*number);
    } else if (name == "real") {
        auto number = parseReal(content);
        if (!number) return fail("not a real number: \"" + content.substr(0, 40) + "\"");
        value = Variant(*number);
    } else {
        auto bytes = base64Decode(content);
        if (!bytes) return fail("bad base64 in <data>");
        value = Variant::fromData(std::move(*bytes));
    }
    return true;
}

// Takes each finished value, leaf or container. In a dictionary it uses up the pending key, so
// that the next value needs a <key> of its own.
bool PlistReader::deliver(Variant value) {
    if (stack_.empty()) {
        if (root_) return fail("more than one root value");
        root_ = std::move(value);
        return true;
    }
    Frame& frame = stack_.back();
    if (!frame.isDict) {
        frame.value.asVariantVector().push_back(std::move(value));
        return true;
    }
    if (!frame.hasKey) return fail("a value without a <key> in a <dict>");
    frame.value.asVariantMap()[frame.key] = std::move(value);  // a repeated key: the last one wins
    frame.hasKey = false;
    return true;
}

// White space, comments, processing instructions (the XML declaration) and the DOCTYPE.
bool PlistReader::skipMisc() {
    // These can follow one another in any order, hence the loop. Anything else, the end of the
    // text included, returns true and is left to the caller.
    while (true) {
        skipWhitespace();
        if (startsWith("<!--")) {
            if (!skipPast("-->", "comment")) return false;
        } else if (startsWith("<?")) {
            if (!skipPast("?>", "processing instruction")) return false;
        } else if (startsWith("<!DOCTYPE")) {
            if (!skipDoctype()) return false;
        } else {
            return true;
        }
    }
}

bool PlistReader::skipPast(std::string_view terminator, const char* what) {
    const std::size_t end = text_.find(terminator, pos_);
    // `pos_` has not moved, so the message names the line where the unclosed construct starts.
    if (end == std::string_view::npos) return failTruncated(what);
    pos_ = end + terminator.size();
    return true;
}

// A DOCTYPE may carry an internal subset in brackets and quoted identifiers with '>' in them.
bool PlistReader::skipDoctype() {
    int brackets = 0;
    // Starts after the nine characters of "<!DOCTYPE". In <!DOCTYPE plist [<!ELEMENT a ANY>]> the
    // first '>' is passed over because a bracket is open, and the last one ends the scan.
    for (std::size_t i = pos_ + 9; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == '"' || c == '\'') {
            // Jumps to the matching quote, so brackets and '>' inside a quoted identifier are not
            // counted.
            const std::size_t close = text_.find(c, i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            pos_ = i + 1;
            return true;
        }
    }
    return failTruncated("DOCTYPE");
}

// Expects `pos_` at the '<' and leaves it after the '>'. The name is a view into `text_`; for
// <true/> it stops before the slash, which `skipAttributes` then handles.
bool PlistReader::readTag(Tag& tag) {
    ++pos_;  // '<'
    if (!atEnd() && text_[pos_] == '/') {
        tag.closing = true;
        ++pos_;
    }
    const std::size_t start = pos_;
    while (!atEnd() && !isSpace(text_[pos_]) && text_[pos_] != '>' && text_[pos_] != '/' &&
           text_[pos_] != '<') {
        ++pos_;
    }
    tag.name = text_.substr(start, pos_ - start);
    if (tag.name.empty()) return atEnd() ? failTruncated("a tag") : fail("a tag without a name");
    return skipAttributes(tag);
}

// Attributes (plist's version) carry nothing we need; they are checked for shape and skipped.
bool PlistReader::skipAttributes(Tag& tag) {
    while (true) {
        skipWhitespace();
        if (atEnd()) return failTruncated("a tag");
        if (text_[pos_] == '>') {
            ++pos_;
            return true;
        }
        if (startsWith("/>")) {
            if (tag.closing) return fail("a malformed closing tag");
            tag.selfClosing = true;
            pos_ += 2;
            return true;
        }
        if (tag.closing) return fail("attributes on a closing tag");
        const std::size_t equals = text_.find('=', pos_);
        if (equals == std::string_view::npos) return failTruncated("a tag");
        pos_ = equals + 1;
        skipWhitespace();
        if (atEnd()) return failTruncated("a tag");
        const char quote = text_[pos_];
        if (quote != '"' && quote != '\'') return fail("an attribute value without quotes");
        // Searching for the same quote character lets a value hold '>' or the other kind of quote
        // without ending the tag.
        const std::size_t close = text_.find(quote, pos_ + 1);
        if (close == std::string_view::npos) return failTruncated("a tag");
        pos_ = close + 1;
    }
}

// The text of a leaf element up to its closing tag, with references resolved, CDATA taken as it
// is and line ends normalised to '\n' as XML requires.
bool PlistReader::readContent(std::string_view element, std::string& out) {
    while (true) {
        // Plain text is copied in one piece up to the next character that needs handling: a&amp;b,
        // CR, LF, c comes out as a&b, LF, c.
        const std::size_t special = text_.find_first_of("<&\r", pos_);
        if (special == std::string_view::npos) {
            // Moving to the end makes the message name the last line of the text.
            pos_ = text_.size();
            std::string tag = "<";  // appended: GCC 12 warns falsely about "<" + std::string
            tag.append(element).push_back('>');
            return failTruncated(tag);
        }
        out.append(text_.substr(pos_, special - pos_));
        pos_ = special;
        const char c = text_[pos_];
        if (c == '&') {
            if (!appendReference(out)) return false;
        } else if (c == '\r') {
            out += '\n';
            pos_ += startsWith("\r\n") ? 2 : 1;
        } else if (startsWith("<![CDATA[")) {
            // The content starts after the nine characters of "<![CDATA["; an &amp; inside it
            // stays as five characters. The loop then goes on, so plain text and CDATA can mix in
            // one element.
            const std::size_t end = text_.find("]]>", pos_ + 9);
            if (end == std::string_view::npos) return failTruncated("CDATA");
            out.append(text_.substr(pos_ + 9, end - pos_ - 9));
            pos_ = end + 3;
        } else if (startsWith("<!--")) {
            // The comment leaves nothing behind: ab<!--x-->cd reads as abcd.
            if (!skipPast("-->", "comment")) return false;
        } else {
            Tag tag;
            if (!readTag(tag)) return false;
            // A leaf cannot hold child elements, so the only tag accepted here is its own closing
            // tag, which is consumed.
            if (!tag.closing || tag.name != element) {
                return fail("unexpected <" + std::string(tag.name) + "> inside <" +
                            std::string(element) + ">");
            }
            return true;
        }
    }
}

bool PlistReader::appendReference(std::string& out) {
    const std::size_t semicolon = text_.find(';', pos_);
    // The longest references needed, such as &#x10FFFF;, fit within this limit; it keeps a stray
    // '&' from pairing with a semicolon far away.
    if (semicolon == std::string_view::npos || semicolon - pos_ > 12) {
        return fail("a malformed entity reference");
    }
    const std::string_view name = text_.substr(pos_ + 1, semicolon - pos_ - 1);
    pos_ = semicolon + 1;
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : kNamed) {
        if (name == entity) {
            out += character;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#')
        return fail("an unknown entity &" + std::string(name) + ";");
    // Only a lowercase x marks hexadecimal: &#x41; and &#65; both give 'A', while &#X41; is
    // refused as bad decimal digits.
    const bool hex = name[1] == 'x';
    std::string_view digits = name.substr(hex ? 2 : 1);
    unsigned long cp = 0;
    auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    // &#0; is not XML, but our writer uses it for a NUL in a string, so it reads back.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return fail("a bad character reference &" + std::string(name) + ";");
    }
    // `cp` is in the Unicode range and no surrogate here. The character is appended directly, so a
    // '\r' from &#13; is not normalised to '\n'.
    eng::utf8::append(out, static_cast<char32_t>(cp));
    return true;
}

void PlistReader::skipWhitespace() {
    while (!atEnd() && isSpace(text_[pos_])) ++pos_;
}

bool PlistReader::fail(const std::string& message) {
    const std::size_t upTo = std::min(pos_, text_.size());
    const auto line =
        1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
    error_ = "line " + std::to_string(line) + ": " + message;
    return false;
}

bool PlistReader::failTruncated(std::string_view where) {
    return fail("the text ends inside " + std::string(where));
}

}  // namespace eng
