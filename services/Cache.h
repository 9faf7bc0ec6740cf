#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"

// Engine objects kept under integer or string keys so that they need not be rebuilt (such as
// the cells of the reference table). The cache retains what it stores. Every cache is emptied
// when the system runs low on memory, so an owner must be able to rebuild any object on demand.
class Cache : public eng::Object {
  public:
    // A new, autoreleased cache sized for `capacity` entries (a hint, not a limit), registered
    // with the cache manager; null on failure.
    static Cache* create(int capacity);
    ~Cache() override;

    // Stores `object` under the key, releasing any object stored there before; a null object
    // removes the key.
    void addObject(int key, eng::Object* object);
    void addObject(const std::string& key, eng::Object* object);
    // The object under the key (it stays in the cache), or null.
    [[nodiscard]] eng::Object* findObject(int key) const;
    [[nodiscard]] eng::Object* findObject(const std::string& key) const;
    void removeObject(int key);
    void removeObject(const std::string& key);
    // Releases every object.
    void clear();

    [[nodiscard]] std::size_t size() const { return intObjects_.size() + stringObjects_.size(); }

  private:
    Cache() = default;
    bool init(int capacity);

    std::unordered_map<int, eng::Ptr<eng::Object>> intObjects_;
    std::unordered_map<std::string, eng::Ptr<eng::Object>> stringObjects_;
};
