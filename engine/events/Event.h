#pragma once

#include <string>

namespace eng {

class Node;

// What a listener receives with each callback; a listener may stop the event from reaching the
// listeners after it.
class Event {
  public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    [[nodiscard]] Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    [[nodiscard]] bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for fixed-priority listeners).
    [[nodiscard]] Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

  private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

// A named event with an optional pointer for the listeners.
class EventCustom : public Event {
  public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    [[nodiscard]] const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    [[nodiscard]] void* getUserData() const { return userData_; }

  private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace eng
