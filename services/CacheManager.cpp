#include "services/CacheManager.h"

#include <vector>

#include "services/Cache.h"

namespace {

// A plain pointer rather than a static owner: caches held by other singletons may be destroyed
// while the program exits, and must still find out safely whether a manager exists.
CacheManager* g_instance = nullptr;

}  // namespace

CacheManager* CacheManager::getInstance() {
    if (!g_instance) g_instance = new CacheManager();
    return g_instance;
}

CacheManager* CacheManager::existingInstance() { return g_instance; }

void CacheManager::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void CacheManager::registerCache(Cache* cache) {
    if (cache) caches_.insert(cache);
}

void CacheManager::unregisterCache(Cache* cache) { caches_.erase(cache); }

void CacheManager::clearCaches() {
    // Releasing cached objects may destroy other caches (a cached node that owns one), which
    // unregister themselves: walk a copy and skip those that went meanwhile.
    const std::vector<Cache*> snapshot(caches_.begin(), caches_.end());
    for (Cache* cache : snapshot) {
        if (caches_.contains(cache)) cache->clear();
    }
}
