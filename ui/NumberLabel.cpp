/*
 * Shows a number between optional texts and keeps the node anchored on the number while its width
 * changes. New values come from setValue or a connected IntValue and pass through the virtual
 * updateValueLabel to setValueLabel, which clamps them, writes the digits and calls layoutParts.
 * That recomputes both number anchors as fractions of the total width, so the anchor in use must
 * be recognised before it runs.
 */
#include "ui/NumberLabel.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "ui/LabelHelpers.h"

NumberLabel* NumberLabel::create(int value, const std::string& prefix, const std::string& suffix,
                                 const LabelConfig& config) {
    return createNumberLabel<NumberLabel>(value, prefix, suffix, config);
}

NumberLabel* NumberLabel::create(IntValue* value, const std::string& prefix,
                                 const std::string& suffix, const LabelConfig& config) {
    return createNumberLabel<NumberLabel>(value, prefix, suffix, config);
}

NumberLabel::~NumberLabel() = default;

eng::Label* NumberLabel::addPart(const std::string& text, const LabelConfig& config) {
    eng::Label* label = createLabel(text, config, 1);
    if (label) addChild(label);
    return label;
}

bool NumberLabel::init(int value, const std::string& prefix, const std::string& suffix,
                       const LabelConfig& config) {
    if (!Node::init()) return false;
    initializing_ = true;
    if (!prefix.empty() && !(prefixLabel_ = addPart(prefix, config))) return false;
    if (!(valueLabel_ = addPart("0", config))) return false;
    if (!suffix.empty() && !(suffixLabel_ = addPart(suffix, config))) return false;
    value_ = value;
    // Called directly and not through updateValueLabel, so that a subclass does not animate the
    // first value.
    setValueLabel(value);
    layoutParts();
    // Has to follow the layout, which computes this anchor.
    setAnchorPoint(valueEndAnchor_);
    initializing_ = false;
    return true;
}

bool NumberLabel::init(IntValue* value, const std::string& prefix, const std::string& suffix,
                       const LabelConfig& config) {
    if (!value || !init(value->getValue(), prefix, suffix, config)) return false;
    // Connected only once the parts exist, so a failed init leaves no connection behind.
    intValue_.connect(value);
    return true;
}

void NumberLabel::connectWithValue(IntValue* value) {
    if (intValue_.connect(value) && value) onValueChanged(value->getValue());
}

void NumberLabel::onValueChanged(int newValue) {
    // value_ changes afterwards, so an override of updateValueLabel can still read the old number
    // through value().
    updateValueLabel(newValue);
    value_ = newValue;
}

void NumberLabel::setValue(int value) {
    if (intValue_.get()) return;
    updateValueLabel(value);
    value_ = value;
}

eng::Size NumberLabel::valueDim() const {
    return valueLabel_ ? valueLabel_->getContentSize() : eng::Size();
}

// value_ itself is not clamped: 150 with limits 0 to 99 shows 99, and raising the upper limit to
// 200 shows 150 again.
void NumberLabel::setDisplayLimits(int lo, int hi) {
    displayMin_ = lo;
    displayMax_ = hi;
    setValueLabel(value_);
}

void NumberLabel::setColor(const eng::Color3B& color) {
    Node::setColor(color);
    for (eng::Label* label : {prefixLabel_.get(), valueLabel_.get(), suffixLabel_.get()})
        if (label) label->setColor(color);
}

void NumberLabel::updateValueLabel(int value) { setValueLabel(value); }

void NumberLabel::setValueLabel(int value) {
    if (!valueLabel_) return;
    // Clamped without std::clamp, which needs lo ≤ hi: limits set the wrong way round still show.
    int shown = std::max(displayMin_, std::min(value, displayMax_));
    valueLabel_->setString(std::to_string(shown));
    // With a prefix 20 wide, digits 10 and a suffix 10, the end anchor is 30/40 = 0.75; when the
    // digits grow to 20 it becomes 40/50 = 0.8. An anchor that matches neither end is left alone.
    const eng::Vec2 anchor = getAnchorPoint();
    const bool atStart = anchor == valueStartAnchor_;
    const bool atEnd = !atStart && anchor == valueEndAnchor_;
    layoutParts();
    if (atStart)
        setAnchorPoint(valueStartAnchor_);
    else if (atEnd)
        setAnchorPoint(valueEndAnchor_);
}

void NumberLabel::layoutParts() {
    float x = 0;
    float height = 0;
    float prefixWidth = 0;
    float upToNumberEnd = 0;
    for (eng::Label* label : {prefixLabel_.get(), valueLabel_.get(), suffixLabel_.get()}) {
        if (!label) continue;
        const eng::Size& size = label->getContentSize();
        label->setAnchorPoint({0, 0});
        label->setPosition(x, 0);
        x += size.width;
        height = std::max(height, size.height);
        if (label == prefixLabel_.get()) prefixWidth = x;
        if (label == valueLabel_.get()) upToNumberEnd = x;
    }
    setContentSize({x, height});
    // Guards the divisions below against a total width of zero.
    if (x < 0.001f) {
        valueEndAnchor_ = valueStartAnchor_ = eng::Vec2(0, 0);
        return;
    }
    valueEndAnchor_ = {upToNumberEnd / x, 0.5f};
    valueStartAnchor_ = {prefixWidth / x, 0.5f};
}
