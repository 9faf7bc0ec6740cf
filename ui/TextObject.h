#pragma once

#include <string>

#include "engine/core/Types.h"
#include "engine/scene/Node.h"
#include "ui/BaseObject.h"

class ParameterSet;

// How a run of rich text is drawn.
struct TextStyle {
    bool ttf = false;  // fontName is a TrueType file rather than a system font
    std::string fontName = "Arial";
    eng::Color3B color;
    bool italic = false;
    bool noSplit = false;  // never broken inside (scripts)
    float fontSize = 20;   // "font-size" × "font-scale"
    float baseShift = 0;   // 0 normal, +1 superscript, −1 subscript

    bool operator==(const TextStyle&) const = default;
};

// One run of rich text in one style. Splitting breaks it after separator letters (blank,
// hyphen, the middle dots and the ideographic comma); "|" is a blank that never breaks.
class TextObject : public BaseObject {
  public:
    // Reads the style from the parameter keys ("font-name", "font-size", "color-red" ...).
    static TextObject* create(const std::string& text, ParameterSet* parameters);
    // Another text in the style of `prototype` (the rest of a split run).
    static TextObject* create(const std::string& text, const TextObject* prototype);
    bool init(const std::string& text, ParameterSet* parameters);
    bool init(const std::string& text, const TextObject* prototype);

    Split splitObject(float maxWidth, bool force) override;
    // A label anchored on its left edge: at the middle for normal text, at the bottom for
    // superscripts and at the top for subscripts.
    eng::Node* buildNode(bool force) override;

    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] const TextStyle& style() const { return style_; }
    void setNoSplit(bool noSplit) { style_.noSplit = noSplit; }

    // The size of `text` as a label in `style` would show it; an empty text measures 0 × 0.
    [[nodiscard]] static eng::Size measure(const std::string& text, const TextStyle& style);
    // True for the letters after which a line may break.
    [[nodiscard]] static bool isSeparator(const std::string& letter);
    // Chinese and Japanese have no spaces: a line may also break between two of their letters,
    // unless the second is a mark that must not begin a line (small kana, "ー", "・").
    [[nodiscard]] static bool breaksBetween(const std::string& letter, const std::string& next);

  private:
    TextObject() = default;
    // The label that shows `text` ("|" already turned into blanks) in `style`.
    static eng::Node* makeLabel(const std::string& text, const TextStyle& style);

    std::string text_;
    TextStyle style_;
};
