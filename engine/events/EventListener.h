#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/events/Event.h"
#include "engine/events/KeyCode.h"

namespace eng {

class Node;
class Touch;

// The base of all listeners. A listener is attached either to a node (scene-graph priority:
// asked in the order opposite to drawing, while the node is running and visible) or to a fixed
// priority (negative: before the scene graph, positive: after; lower first).
class EventListener : public Object {
  public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    [[nodiscard]] Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] bool isRegistered() const { return registered_; }
    [[nodiscard]] Node* getSceneGraphNode() const { return node_; }
    [[nodiscard]] int getFixedPriority() const { return fixedPriority_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;  // not retained: a node removes its listeners when it goes away
    int fixedPriority_ = 0;
    unsigned order_ = 0;  // registration order, the tie-breaker
};

// Single-touch listener: onTouchBegan answers whether it claims the touch; only a claiming
// listener gets the touch's moved, ended and cancelled. A swallowing listener that claims a
// touch hides it from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool swallow_ = false;
};

// Key presses and releases.
class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    // Text typed on the keyboard, in UTF-8, after dead keys and input methods have composed it.
    std::function<void(const std::string&, Event*)> onTextInput;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

// A named event sent with EventDispatcher::dispatchCustomEvent.
class EventListenerCustom : public EventListener {
  public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    [[nodiscard]] const std::string& getEventName() const { return eventName_; }

    std::function<void(EventCustom*)> onEvent;

  private:
    EventListenerCustom() : EventListener(Type::Custom) {}
    std::string eventName_;
};

}  // namespace eng
