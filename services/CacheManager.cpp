#include "services/CacheManager.h"

#include <memory>
#include <vector>

#include "services/Cache.h"

namespace {

std::unique_ptr<CacheManager>& instanceSlot() {
    static std::unique_ptr<CacheManager> instance;
    return instance;
}

}  // namespace

CacheManager* CacheManager::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new CacheManager());
    return slot.get();
}

CacheManager* CacheManager::existingInstance() { return instanceSlot().get(); }

void CacheManager::destroyInstance() { instanceSlot().reset(); }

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
