/*
 * Checks who keeps cached objects alive and how caches and their manager follow each other's
 * lifetime. Watched objects report their destruction, so a test can tell the moment the last
 * reference goes. The usual path is to create an object, autorelease it, hand it to a cache and
 * drain the pool, after which the cache holds the sole reference. The manager tests then clear the
 * registered caches together, also while one of them disappears, and do without the manager
 * altogether.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ptr.h"
#include "services/Cache.h"
#include "services/CacheManager.h"

namespace {

// An object that reports its destruction.
class Watched : public eng::Object {
  public:
    explicit Watched(std::function<void()> onDestroy) : onDestroy_(std::move(onDestroy)) {}
    ~Watched() override {
        // Several tests pass an empty function, and calling one throws std::bad_function_call,
        // which would end the program when thrown from a destructor.
        if (onDestroy_) onDestroy_();
    }

  private:
    std::function<void()> onDestroy_;
};

class CacheTest : public testing::Test {
  protected:
    // Takes the reference given up by autorelease(). The tests drain it by hand, because until
    // then it keeps objects alive and would hide a release by the cache.
    eng::AutoreleasePool pool;
};

TEST_F(CacheTest, StoresFindsAndRetainsUnderBothKindsOfKey) {
    eng::Ptr<Cache> cache = Cache::create(8);
    ASSERT_TRUE(cache);
    eng::Ptr<eng::Object> a(new Watched({}));
    a->release();  // the Ptr holds the only reference
    eng::Ptr<eng::Object> b(new Watched({}));
    b->release();

    cache->addObject(7, a);
    cache->addObject("seven", b);
    EXPECT_EQ(cache->findObject(7), a.get());
    EXPECT_EQ(cache->findObject("seven"), b.get());
    EXPECT_EQ(cache->findObject(8), nullptr);
    // The number 7 and the text "7" are different keys, so an object stored under one is not found
    // under the other.
    EXPECT_EQ(cache->findObject("7"), nullptr);
    EXPECT_EQ(a->referenceCount(), 2u);
    EXPECT_EQ(cache->findObject(7), a.get());  // finding leaves it in the cache
    EXPECT_EQ(cache->size(), 2u);

    cache->removeObject(7);
    cache->removeObject("seven");
    cache->removeObject("absent");
    EXPECT_EQ(a->referenceCount(), 1u);
    EXPECT_EQ(b->referenceCount(), 1u);
    EXPECT_EQ(cache->findObject(7), nullptr);
}

TEST_F(CacheTest, ASecondObjectUnderAKeyReleasesTheFirst) {
    eng::Ptr<Cache> cache = Cache::create(2);
    bool firstDestroyed = false;
    cache->addObject(1, (new Watched([&] { firstDestroyed = true; }))->autorelease());
    cache->addObject("k", (new Watched({}))->autorelease());
    pool.drain();
    EXPECT_FALSE(firstDestroyed);

    auto* second = new Watched({});
    cache->addObject(1, second->autorelease());
    // The pool was drained before, so the cache had the last reference and replacing the entry
    // destroys the first object at once.
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(cache->findObject(1), second);

    // Storing the object that is already there keeps it alive.
    cache->addObject(1, second);
    pool.drain();
    EXPECT_EQ(cache->findObject(1), second);
    // The pool's reference is gone and storing the same object twice added none on balance, which
    // leaves the one held by the cache.
    EXPECT_EQ(second->referenceCount(), 1u);

    cache->addObject(1, nullptr);
    EXPECT_EQ(cache->findObject(1), nullptr);
}

TEST_F(CacheTest, ClearReleasesEverything) {
    eng::Ptr<Cache> cache = Cache::create(4);
    int destroyed = 0;
    for (int i = 0; i < 3; ++i) {
        cache->addObject(i, (new Watched([&] { ++destroyed; }))->autorelease());
        cache->addObject(std::to_string(i), (new Watched([&] { ++destroyed; }))->autorelease());
    }
    pool.drain();
    cache->clear();
    EXPECT_EQ(destroyed, 6);
    EXPECT_EQ(cache->size(), 0u);
}

TEST_F(CacheTest, CachesRegisterForTheirLifetime) {
    CacheManager* manager = CacheManager::getInstance();
    const std::size_t before = manager->cacheCount();
    Cache* raw = nullptr;
    {
        eng::Ptr<Cache> cache = Cache::create(1);
        raw = cache.get();
        // Drops what the pool may still hold, so that the end of the scope destroys the cache.
        // From then on raw serves as an address to look up and must not be dereferenced.
        pool.drain();
        EXPECT_TRUE(manager->isRegistered(raw));
        EXPECT_EQ(manager->cacheCount(), before + 1);
    }
    EXPECT_FALSE(manager->isRegistered(raw));
    EXPECT_EQ(manager->cacheCount(), before);
}

TEST_F(CacheTest, MemoryWarningEmptiesLiveCachesOnly) {
    std::vector<int> cleared;
    eng::Ptr<Cache> first = Cache::create(1);
    eng::Ptr<Cache> second = Cache::create(1);
    eng::Ptr<Cache> gone = Cache::create(1);
    first->addObject("a", (new Watched([&] { cleared.push_back(1); }))->autorelease());
    second->addObject(5, (new Watched([&] { cleared.push_back(2); }))->autorelease());
    bool goneTouched = false;
    gone->addObject(1, (new Watched([&] { goneTouched = true; }))->autorelease());
    gone.reset();  // destroyed before the warning: its object goes with it
    pool.drain();
    EXPECT_TRUE(goneTouched);

    CacheManager::getInstance()->clearCaches();
    EXPECT_EQ(cleared.size(), 2u);
    EXPECT_EQ(first->findObject("a"), nullptr);
    EXPECT_EQ(second->findObject(5), nullptr);
}

TEST_F(CacheTest, ACacheDestroyedWhileCachesClearIsSkipped) {
    // A cached object owns another cache; clearing the first destroys the second mid-walk.
    eng::Ptr<Cache> outer = Cache::create(1);
    eng::Ptr<Cache> inner = Cache::create(1);
    int innerObjects = 0;
    inner->addObject(1, (new Watched([&] { ++innerObjects; }))->autorelease());
    Cache* innerRaw = inner.get();
    // The captured pointer does the work here, not the empty body. After inner.reset() it is the
    // last reference to the inner cache, so the chain runs from outer to owner to inner: clearing
    // outer destroys owner, its function, the inner cache and the object inside, which must be
    // counted exactly once.
    auto* owner = new Watched([keep = eng::Ptr<Cache>(inner)] {});
    outer->addObject(1, owner->autorelease());
    inner.reset();
    pool.drain();

    CacheManager::getInstance()->clearCaches();
    EXPECT_EQ(innerObjects, 1);
    EXPECT_FALSE(CacheManager::getInstance()->isRegistered(innerRaw));
    EXPECT_EQ(outer->findObject(1), nullptr);
}

TEST_F(CacheTest, DestroyingTheManagerLeavesCachesUsable) {
    eng::Ptr<Cache> cache = Cache::create(1);
    cache->addObject(1, (new Watched({}))->autorelease());
    pool.drain();
    // From here on existingInstance() is used for the checks, because it reports a missing manager
    // instead of creating one.
    CacheManager::destroyInstance();
    EXPECT_EQ(CacheManager::existingInstance(), nullptr);
    EXPECT_NE(cache->findObject(1), nullptr);
    cache.reset();  // unregistering without a manager must not bring one back
    EXPECT_EQ(CacheManager::existingInstance(), nullptr);
}

}  // namespace
