#pragma once

#include "engine/core/Ptr.h"
#include "services/IntValue.h"

// A listener's link to the one IntValue it follows: retains the value and keeps the listener
// registered with it, and unregisters when it lets go (reconnected, or destroyed with its
// owner). Widgets that show a value hold one.
class ValueConnection {
  public:
    explicit ValueConnection(IntValueChangeListener* listener) : listener_(listener) {}
    ValueConnection(const ValueConnection&) = delete;
    ValueConnection& operator=(const ValueConnection&) = delete;
    ~ValueConnection() { connect(nullptr); }

    // Follows `value` instead (null: none); false when it is the value already followed.
    bool connect(IntValue* value) {
        if (value == value_.get()) return false;
        if (value_) value_->removeListener(listener_);
        value_ = value;
        if (value_) value_->addListener(listener_);
        return true;
    }

    [[nodiscard]] IntValue* get() const { return value_; }

  private:
    IntValueChangeListener* listener_;
    eng::Ptr<IntValue> value_;
};
