#include "services/IntValue.h"

#include <algorithm>

IntValue::IntValue(int initial) : value_(initial) {}

IntValue::~IntValue() = default;

IntValue* IntValue::create(int initial) {
    return eng::createAutoreleased(new IntValue(initial), [](IntValue*) { return true; });
}

void IntValue::setValue(int v) {
    // std::clamp would be undefined with inverted limits; keep the lower limit first then.
    int result = std::max(minValue_, std::min(v, maxValue_));
    if (result == value_) return;
    value_ = result;
    // A listener may unregister itself or others while being told: walk a copy, and skip those
    // that are no longer registered, since a removed listener may already be gone.
    const std::vector<IntValueChangeListener*> listeners = listeners_;
    for (IntValueChangeListener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        listener->onValueChanged(result);
    }
}

void IntValue::setLimits(int lo, int hi) {
    minValue_ = lo;
    maxValue_ = hi;
    if (value_ < lo) {
        setValue(lo);
    } else if (value_ > hi) {
        setValue(hi);
    }
}

void IntValue::addValue(int d) {
    // The sum is formed in 64 bits so that it can neither overflow nor wrap; the clamp in
    // setValue then saturates it at the limits.
    const long long sum = static_cast<long long>(value_) + d;
    const long long clamped = std::max<long long>(minValue_, std::min<long long>(sum, maxValue_));
    setValue(static_cast<int>(clamped));
}

void IntValue::addListener(IntValueChangeListener* listener) {
    if (listener) listeners_.push_back(listener);
}

void IntValue::removeListener(IntValueChangeListener* listener) {
    std::erase(listeners_, listener);
}
