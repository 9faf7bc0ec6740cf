#pragma once

#include <vector>

namespace eng {

class Object;

// A scope that collects autoreleased objects and releases them when drained or destroyed.
// Pools nest: `current()` is the innermost live one; a process-wide pool always exists at the
// bottom and is drained by the stage at the end of every frame.
class AutoreleasePool {
  public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Object* object);
    // Releases every object added so far (objects added while draining wait for the next drain).
    void drain();
    [[nodiscard]] bool contains(const Object* object) const;
    [[nodiscard]] std::size_t size() const { return objects_.size(); }

    static AutoreleasePool& current();
    // The bottom pool that lives as long as the process.
    static AutoreleasePool& global();

  private:
    struct GlobalTag {};
    explicit AutoreleasePool(GlobalTag) : isGlobal_(true) {}

    std::vector<Object*> objects_;
    bool isGlobal_ = false;
};

}  // namespace eng
