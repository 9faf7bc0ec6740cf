/*
 * Keeps retained engine objects in two separate maps, so the integer key 1 and the string key "1"
 * never collide. A cache is known to the manager from init until its destructor, which is how a
 * low-memory sweep reaches it. Removing and clearing take entries out of the maps before the
 * objects are released.
 */
#include "services/Cache.h"

#include <utility>

#include "services/CacheManager.h"

namespace {

template <typename Map, typename Key>
eng::Object* findIn(const Map& map, const Key& key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.get();
}

template <typename Map, typename Key>
void storeIn(Map& map, const Key& key, eng::Object* object) {
    if (!object) {
        map.erase(key);
        return;
    }
    eng::Ptr<eng::Object> retained(object);  // retained before the old one goes
    map.insert_or_assign(key, std::move(retained));
}

// Takes the entry out before releasing it: a released object's destructor may use the cache.
template <typename Map, typename Key>
void removeFrom(Map& map, const Key& key) {
    auto found = map.find(key);
    if (found == map.end()) return;
    eng::Ptr<eng::Object> released = std::move(found->second);
    map.erase(found);
}

}  // namespace

Cache* Cache::create(int capacity) {
    return eng::createAutoreleased(new Cache(),
                                   [&](Cache* cache) { return cache->init(capacity); });
}

bool Cache::init(int capacity) {
    // A negative capacity would convert to a huge unsigned size and make reserve throw, so it
    // counts as 0.
    const std::size_t buckets = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    intObjects_.reserve(buckets);
    stringObjects_.reserve(buckets);
    CacheManager::getInstance()->registerCache(this);
    return true;
}

Cache::~Cache() {
    // Asks for the existing manager only: a cache that outlives the manager must not create a new
    // one while the program exits.
    if (CacheManager* manager = CacheManager::existingInstance()) manager->unregisterCache(this);
}

void Cache::addObject(int key, eng::Object* object) { storeIn(intObjects_, key, object); }

void Cache::addObject(const std::string& key, eng::Object* object) {
    storeIn(stringObjects_, key, object);
}

eng::Object* Cache::findObject(int key) const { return findIn(intObjects_, key); }

eng::Object* Cache::findObject(const std::string& key) const { return findIn(stringObjects_, key); }

void Cache::removeObject(int key) { removeFrom(intObjects_, key); }

void Cache::removeObject(const std::string& key) { removeFrom(stringObjects_, key); }

void Cache::clear() {
    // The maps are emptied before anything is released, for the same reason as removeFrom.
    auto ints = std::move(intObjects_);
    auto strings = std::move(stringObjects_);
    // A moved-from map is valid but not guaranteed empty, hence the explicit clears. The objects
    // are released when the two locals go out of scope.
    intObjects_.clear();
    stringObjects_.clear();
}
