#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace eng {

// Delivers touches, keys and custom events to listeners in priority order: fixed priorities
// below zero (lowest first), then listeners of nodes in the running scene with the node drawn on
// top first, then fixed priorities above zero. Listeners of nodes that are not running or have
// an invisible ancestor are skipped. Adding or removing listeners during a dispatch is safe: a
// removed listener is not called again, an added one first hears the next event.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is the scene graph's; a fixed listener with 0 is treated as 1.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A fixed-priority (1) listener for a named event.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    // Every listener of the node (and, when recursive, of its descendants).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    [[nodiscard]] std::size_t listenerCount() const;

    // While disabled nothing is dispatched.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // Touches alone can be suspended (during scene transitions); keys and custom events go on.
    void setTouchSuspended(bool suspended) { touchSuspended_ = suspended; }

    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Entry points for the host and for tests; points are design coordinates.
    void dispatchTouchBegan(int id, const Vec2& point);
    void dispatchTouchMoved(int id, const Vec2& point);
    void dispatchTouchEnded(int id, const Vec2& point);
    void dispatchTouchCancelled(int id, const Vec2& point);
    // Whether a listener stopped the key (took it for itself).
    bool dispatchKey(KeyCode key, bool pressed);
    // Typed text to the keyboard listeners, in the same order as keys.
    void dispatchTextInput(const std::string& text);
    // The mouse wheel turned `steps` notches (positive: away from the player, to see what is
    // above) with the pointer at `point`: the custom event kWheelEvent with a Wheel as its data.
    struct Wheel {
        Vec2 point;
        float steps = 0;
    };
    static constexpr const char* kWheelEvent = "mouse-wheel";
    void dispatchWheel(const Vec2& point, float steps);
    // Cancels every touch in progress (the scene they belong to is going away).
    void cancelAllTouches();
    // How many events were dispatched so far: the stage compares it between frames to know
    // whether input may have changed the scene.
    [[nodiscard]] std::uint64_t getDispatchCount() const { return dispatchCount_; }

  private:
    enum class Phase { Moved, Ended, Cancelled };

    // The listeners of a type in dispatch order, retained for the length of the dispatch.
    [[nodiscard]] std::vector<Ptr<EventListener>> orderedListeners(EventListener::Type type,
                                                                   bool touch) const;
    [[nodiscard]] static bool canReceive(const EventListener* listener);
    void dispatchTouchPhase(int id, const Vec2& point, Phase phase);
    void addListener(EventListener* listener);

    std::vector<Ptr<EventListener>> listeners_;
    // Claimed touches: the touch and the listeners that claimed it, in dispatch order.
    struct ActiveTouch {
        Ptr<Touch> touch;
        std::vector<Ptr<EventListener>> claimants;
    };
    std::map<int, ActiveTouch> touches_;
    unsigned nextOrder_ = 0;
    std::uint64_t dispatchCount_ = 0;
    bool enabled_ = true;
    bool touchSuspended_ = false;
};

}  // namespace eng
