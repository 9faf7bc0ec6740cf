#pragma once

#include <set>

class Cache;

// Knows every live cache and empties them all at once when the system reports low memory.
// Main thread only.
class CacheManager {
  public:
    // The instance, created on first use.
    static CacheManager* getInstance();
    // The instance if there is one, else null (never creates it).
    static CacheManager* existingInstance();
    // Deletes the instance at shutdown, leaving the caches as they are.
    static void destroyInstance();

    void registerCache(Cache* cache);
    void unregisterCache(Cache* cache);
    // Empties every registered cache, in address order.
    void clearCaches();

    [[nodiscard]] bool isRegistered(Cache* cache) const { return caches_.contains(cache); }
    [[nodiscard]] std::size_t cacheCount() const { return caches_.size(); }

  private:
    CacheManager() = default;

    std::set<Cache*> caches_;
};
