#pragma once

#include <cstddef>
#include <utility>

namespace eng {

// A strong reference to an engine object: retains what it holds and releases it when it lets
// go. Use it for every member that keeps an object alive instead of retain/release pairs.
template <typename T>
class Ptr {
  public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* object) : object_(object) {  // NOLINT: implicit on purpose, like a raw pointer
        if (object_) object_->retain();
    }
    Ptr(const Ptr& other) : Ptr(other.object_) {}
    Ptr(Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    Ptr(const Ptr<U>& other) : Ptr(other.get()) {}
    ~Ptr() { reset(); }

    Ptr& operator=(const Ptr& other) { return *this = other.object_; }
    Ptr& operator=(Ptr&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    Ptr& operator=(T* object) {
        if (object) object->retain();  // retain first: assigning the held object must not free it
        reset();
        object_ = object;
        return *this;
    }

    void reset() {
        if (object_) std::exchange(object_, nullptr)->release();
    }

    [[nodiscard]] T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }  // NOLINT: reads like a raw pointer
    explicit operator bool() const { return object_ != nullptr; }

  private:
    T* object_ = nullptr;
};

}  // namespace eng
