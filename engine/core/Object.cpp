#include "engine/core/Object.h"

#include <atomic>
#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace eng {

namespace {
// Atomic: nothing keeps a host's thread from making an object.
std::atomic<std::uint64_t> lastSerial{0};
}  // namespace

Object::Object() : serial_(lastSerial.fetch_add(1, std::memory_order_relaxed) + 1) {}

Object::~Object() = default;

void Object::retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Object::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace eng
