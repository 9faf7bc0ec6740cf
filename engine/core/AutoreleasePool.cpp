/*
 * Keeps objects until a drain, then calls release once for each time they were added. Pools built
 * by the default constructor stack up, and current() gives the newest, or the global pool when the
 * stack is empty. They must be destroyed in reverse order of creation, as the destructor asserts.
 */
#include "engine/core/AutoreleasePool.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Object.h"

namespace eng {
namespace {

std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

}  // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
    drain();
    if (isGlobal_) return;
    auto& stack = poolStack();
    assert(!stack.empty() && stack.back() == this);
    stack.pop_back();
}

void AutoreleasePool::add(Object* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // A release may add objects to this pool; the swap keeps them out of the running loop, for a
    // later drain.
    std::vector<Object*> releasing;
    releasing.swap(objects_);
    for (Object* object : releasing) object->release();
}

bool AutoreleasePool::contains(const Object* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) return global();
    return *stack.back();
}

AutoreleasePool& AutoreleasePool::global() {
    // Intentionally never destroyed: objects may still be autoreleased during static teardown.
    static AutoreleasePool* pool = new AutoreleasePool(GlobalTag{});
    return *pool;
}

}  // namespace eng
