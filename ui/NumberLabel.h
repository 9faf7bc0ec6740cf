#pragma once

#include <climits>
#include <string>

#include "engine/core/Ptr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "services/IntValue.h"
#include "ui/LabelConfig.h"
#include "ui/ValueConnection.h"

// A counter the player sees: an optional prefix, the number and an optional suffix, side by side
// from the node's origin. It shows a value given to it or follows an `IntValue`. The number is
// clamped to the display limits for showing only. A label anchored at the start or the end of
// its number keeps that anchor as the digits change, so it stays aligned on the number; new
// labels are anchored at the end of the number. Subclasses animate changes through
// `updateValueLabel`.
class NumberLabel : public eng::Node, public IntValueChangeListener {
  public:
    static NumberLabel* create(int value, const std::string& prefix, const std::string& suffix,
                               const LabelConfig& config);
    static NumberLabel* create(IntValue* value, const std::string& prefix,
                               const std::string& suffix, const LabelConfig& config);
    ~NumberLabel() override;

    using eng::Node::init;
    virtual bool init(int value, const std::string& prefix, const std::string& suffix,
                      const LabelConfig& config);
    virtual bool init(IntValue* value, const std::string& prefix, const std::string& suffix,
                      const LabelConfig& config);

    // Follows `value` from now on (null only disconnects) and shows its current value.
    void connectWithValue(IntValue* value);
    [[nodiscard]] IntValue* connectedValue() const { return intValue_.get(); }

    void onValueChanged(int newValue) override;
    // Ignored while an IntValue is connected.
    void setValue(int value);
    [[nodiscard]] int value() const { return value_; }
    // The content size of the number alone.
    [[nodiscard]] eng::Size valueDim() const;
    void setDisplayLimits(int lo, int hi);

    // Colours prefix, number and suffix.
    void setColor(const eng::Color3B& color) override;

    // Anchors at the right end and at the left end of the number.
    [[nodiscard]] eng::Vec2 valueEndAnchor() const { return valueEndAnchor_; }
    [[nodiscard]] eng::Vec2 valueStartAnchor() const { return valueStartAnchor_; }
    [[nodiscard]] eng::Label* prefixLabel() const { return prefixLabel_; }
    [[nodiscard]] eng::Label* valueLabel() const { return valueLabel_; }
    [[nodiscard]] eng::Label* suffixLabel() const { return suffixLabel_; }

  protected:
    // How a change of value reaches the screen; the base shows it at once.
    virtual void updateValueLabel(int value);
    // Shows `value` within the display limits and lays the parts out again, keeping the anchor
    // on the number.
    void setValueLabel(int value);
    [[nodiscard]] bool isInitializing() const { return initializing_; }

    // Makes a node of type T and runs one of its init overloads; the factories of the subclasses.
    template <typename T, typename... Args>
    static T* createNumberLabel(Args&&... args) {
        return eng::createAutoreleased(new T, [&](T* label) { return label->init(args...); });
    }

  private:
    void layoutParts();
    eng::Label* addPart(const std::string& text, const LabelConfig& config);

    eng::Ptr<eng::Label> prefixLabel_;
    eng::Ptr<eng::Label> valueLabel_;
    eng::Ptr<eng::Label> suffixLabel_;
    ValueConnection intValue_{this};
    bool initializing_ = false;
    int value_ = 0;
    int displayMin_ = INT_MIN;
    int displayMax_ = INT_MAX;
    eng::Vec2 valueEndAnchor_;
    eng::Vec2 valueStartAnchor_;
};
