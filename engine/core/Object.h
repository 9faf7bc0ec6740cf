#pragma once

#include <cstdint>

namespace eng {

// The base of every engine-managed object: intrusively reference-counted. A new object starts
// with one reference owned by its creator; `autorelease` hands that reference to the current
// autorelease pool, which releases it when it is drained (at the end of every frame).
class Object {
  public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    // Drops one reference and deletes the object when it was the last one.
    void release();
    // Adds the object to the innermost pool; returns it for chaining.
    Object* autorelease();
    [[nodiscard]] unsigned referenceCount() const { return referenceCount_; }
    // A number no other object of this run had before: a new object made where a freed one was
    // takes its address, never its serial, so this tells "another object" where an address
    // comparison cannot.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

  private:
    unsigned referenceCount_ = 1;
    std::uint64_t serial_;
};

// Runs init and hands the result to the autorelease pool, or deletes it and answers null when
// init answered false: the factory pattern of every engine object.
template <typename T, typename Init>
T* createAutoreleased(T* object, Init&& init) {
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace eng
