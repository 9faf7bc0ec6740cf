/*
 * Holds a run of text in one style, cuts it to fit a line and builds the label that shows it. Both
 * init methods strip braces and settle the style; splitObject then keeps the part that fits in
 * this object and passes the rest to a new one made from it as prototype. Measuring and drawing go
 * through the same makeLabel with "|" turned into blanks, so the widths used for splitting are
 * those of the labels shown.
 */
#include "ui/TextObject.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Utf8.h"
#include "engine/scene/Label.h"
#include "services/Letters.h"
#include "ui/ParameterSet.h"

namespace {

// Fonts far beyond any screen would make the text renderer allocate huge pictures for a typo
// in a string table; sizes outside this range are drawn at its ends.
constexpr float kMinFontSize = 1;
constexpr float kMaxFontSize = 512;

// Removing single bytes is sound in UTF-8, where these ASCII values never occur inside a longer
// letter.
std::string withoutBraces(std::string text) {
    std::erase_if(text, [](char c) { return c == '{' || c == '}'; });
    return text;
}

// "|" is shown (and therefore measured) as a blank.
std::string shownText(std::string text) {
    std::replace(text.begin(), text.end(), '|', ' ');
    return text;
}

// A missing colour part counts as 255. Only the low byte is kept, so 256 becomes 0 and -1 becomes
// 255.
std::uint8_t colorByte(const ParameterSet* parameters, const char* key) {
    return static_cast<std::uint8_t>(parameters->intValue(key, 255) & 0xFF);
}

}  // namespace

TextObject* TextObject::create(const std::string& text, ParameterSet* parameters) {
    return eng::createAutoreleased(
        new TextObject(), [&](TextObject* object) { return object->init(text, parameters); });
}

TextObject* TextObject::create(const std::string& text, const TextObject* prototype) {
    return eng::createAutoreleased(
        new TextObject(), [&](TextObject* object) { return object->init(text, prototype); });
}

bool TextObject::init(const std::string& text, ParameterSet* parameters) {
    text_ = withoutBraces(text);
    // Without parameters the defaults of TextStyle stay.
    if (!parameters) return true;
    style_.ttf = parameters->intValue("ttf-flag", 0) != 0;
    style_.fontName = parameters->stringValue("font-name", "Arial");
    style_.fontSize =
        parameters->floatValue("font-size", 20) * parameters->floatValue("font-scale", 1);
    style_.italic = parameters->intValue("italic", 0) != 0;
    style_.baseShift = parameters->floatValue("base-shift", 0);
    style_.color = {colorByte(parameters, "color-red"), colorByte(parameters, "color-green"),
                    colorByte(parameters, "color-blue")};
    return true;
}

// Takes over the style, including noSplit, and keepOnLine, but not the prototype's text.
bool TextObject::init(const std::string& text, const TextObject* prototype) {
    text_ = withoutBraces(text);
    if (prototype) {
        style_ = prototype->style_;
        keepOnLine = prototype->keepOnLine;
    }
    return true;
}

bool TextObject::isSeparator(const std::string& letter) {
    // "|" is not listed: it is drawn as a blank, yet the words on both sides stay together.
    static const std::unordered_set<std::string> separators{" ", "-", "・", "·", "、"};
    return separators.count(letter) != 0;
}

namespace {

char32_t codePoint(const std::string& letter) {
    const std::vector<char32_t> points = eng::utf8::decode(letter);
    // An empty letter gives 0, which lies in none of the ideographic ranges and so allows no
    // break.
    return points.empty() ? 0 : points.front();
}

// Kana and the unified ideographs: Chinese and Japanese writing, which has no spaces.
bool isIdeographicLetter(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

// Marks that must not begin a line: small kana, the long-vowel mark and the middle dot.
bool mayStartLine(char32_t c) {
    static const std::u32string kNoBreakBefore =
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶー・";
    return kNoBreakBefore.find(c) == std::u32string::npos;
}

}  // namespace

// "日本" may break in the middle, "キャ" may not because ャ is small, and "日A" may not because both
// letters must be ideographic. "、" lies outside the ranges too, so this rule never puts it at the
// start of a line.
bool TextObject::breaksBetween(const std::string& letter, const std::string& next) {
    const char32_t first = codePoint(letter);
    const char32_t second = codePoint(next);
    return isIdeographicLetter(first) && isIdeographicLetter(second) && mayStartLine(second);
}

// Returns the part that fits and the rest, either of which may be null. With no width left, or
// when a noSplit run is too wide, the whole run comes back as the rest, even with force.
BaseObject::Split TextObject::splitObject(float maxWidth, bool force) {
    if (maxWidth <= 0) return {nullptr, this};
    if (measure(text_, style_).width <= maxWidth) return {this, nullptr};
    if (style_.noSplit) return {nullptr, this};

    std::vector<std::string> letters = utf8_letters(text_);
    std::string placed, word, remainder;
    float placedWidth = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        word += letters[i];
        const bool last = i + 1 == letters.size();
        // A word ends after a separator, at an ideographic break or with the last letter. The
        // separator belongs to the word before it and is measured with it.
        if (!last && !isSeparator(letters[i]) && !breaksBetween(letters[i], letters[i + 1]))
            continue;
        float wordWidth = measure(word, style_).width;
        // With room for 100 and words of 60, 30 and 40, the first two are placed (90) and the
        // third starts the remainder. Force lets only the first word overrun, so that a word wider
        // than the line is still placed.
        if (placedWidth + wordWidth > maxWidth && (!force || !placed.empty())) {
            remainder = word;
            for (std::size_t j = i + 1; j < letters.size(); ++j) remainder += letters[j];
            break;
        }
        placed += word;
        placedWidth += wordWidth;
        word.clear();
    }
    // If nothing was placed, this object is left empty and the new tail carries the text, so the
    // caller must go on with the returned objects.
    text_ = placed;
    BaseObject* head = placed.empty() ? nullptr : this;
    BaseObject* tail = remainder.empty() ? nullptr : TextObject::create(remainder, this);
    return {head, tail};
}

eng::Node* TextObject::buildNode(bool /*force*/) {
    eng::Node* label = makeLabel(shownText(text_), style_);
    if (!label) return nullptr;
    // A shift of 0.5 gives an anchor of 0.25; shifts beyond 1 either way stay at the label's edge.
    float anchorY = std::clamp(0.5f - 0.5f * style_.baseShift, 0.0f, 1.0f);
    label->setAnchorPoint({0, anchorY});
    return label;
}

// Builds a label just to read its size, so each call costs as much as making one. If no label can
// be made, the text measures 0 × 0 and counts as fitting.
eng::Size TextObject::measure(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    eng::Node* label = makeLabel(shownText(text), style);
    return label ? label->getContentSize() : eng::Size();
}

eng::Node* TextObject::makeLabel(const std::string& text, const TextStyle& style) {
    // Written so that a size that is not a number also fails the test and becomes the minimum; 0
    // gives 1 and 900 gives 512.
    float size =
        style.fontSize >= kMinFontSize ? std::min(style.fontSize, kMaxFontSize) : kMinFontSize;
    eng::Label* label =
        style.ttf
            ? eng::Label::createWithTTF(text, style.fontName, size, eng::Size(),
                                        eng::TextHAlignment::Left, eng::TextVAlignment::Top)
            : eng::Label::createWithSystemFont(text, style.fontName, size, eng::Size(),
                                               eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    if (!label) return nullptr;
    label->setTextColor(eng::Color4B(style.color, 255));
    if (style.italic) label->enableItalics();
    return label;
}
