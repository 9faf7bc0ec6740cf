/*
 * Implements intrusive reference counting: retain and release change the count directly, while
 * autorelease defers one release to the innermost pool.
 */
#include "engine/core/Object.h"

#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace eng {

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
