#pragma once

#include <climits>
#include <vector>

#include "engine/core/Object.h"

// Hears the changes of an `IntValue`. Values never retain their listeners: a listener must
// unregister (`IntValue::removeListener`) before it goes away.
class IntValueChangeListener {
  public:
    virtual ~IntValueChangeListener() = default;
    virtual void onValueChanged(int newValue) = 0;
};

// An observable integer with limits: bulbs, the sound switch, counters. Every change that
// actually alters the value is reported synchronously to the listeners in registration order.
class IntValue : public eng::Object {
  public:
    // The initial value is taken as it is (not clamped); the limits start as the full int range.
    explicit IntValue(int initial = 0);
    ~IntValue() override;

    // An autoreleased value, for holders that keep it in an `eng::Ptr`.
    static IntValue* create(int initial = 0);

    [[nodiscard]] int getValue() const { return value_; }
    [[nodiscard]] int getMinValue() const { return minValue_; }
    [[nodiscard]] int getMaxValue() const { return maxValue_; }

    // Clamps to the limits; notifies the listeners only when the stored value changes.
    void setValue(int v);
    // Stores the limits and pulls the value inside them (notifying when that moves it).
    void setLimits(int lo, int hi);
    // Adds `d`, saturating at the limits instead of overflowing.
    void addValue(int d);

    // Appends a listener (null is ignored; the same listener may be added more than once).
    void addListener(IntValueChangeListener* listener);
    // Removes every registration of the listener.
    void removeListener(IntValueChangeListener* listener);
    [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

  private:
    int value_;
    int minValue_ = INT_MIN;
    int maxValue_ = INT_MAX;
    std::vector<IntValueChangeListener*> listeners_;
};
