#pragma once

#include <functional>

#include "engine/core/Ptr.h"
#include "engine/scene/Node.h"

namespace eng {

// Something a Menu can select and activate: a callback, an enabled flag and a selected state.
// Anchored at its centre; its touch area is its content rectangle.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Object*)>;

    static MenuItem* create(Callback callback = nullptr);
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback with the item when enabled.
    virtual void activate();
    // The touch went down on the item (or moved back onto it).
    virtual void selected();
    // The touch left the item, ended or was cancelled.
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] bool isSelected() const { return selected_; }
    // The item's content rectangle in its parent's space.
    [[nodiscard]] Rect rect() const { return getBoundingBox(); }
    // The keyboard focus starts on this item when it comes to its screen or dialog without one:
    // the safe answer of a question that destroys, the offer that costs nothing.
    void setFocusFirst(bool first) { focusFirst_ = first; }
    [[nodiscard]] bool isFocusFirst() const { return focusFirst_; }

  protected:
    MenuItem() = default;

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    bool focusFirst_ = false;
};

}  // namespace eng
