/*
 * Checks reference counting from creation to destruction, with Probe reporting each death through
 * a counter owned by the test. Objects start with one reference, which is given back by release(),
 * by a draining AutoreleasePool or by a Ptr that took over as the last holder. Pools nest as a
 * stack, so the order in which scopes close decides when an object dies.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Object.h"
#include "engine/core/Ptr.h"

namespace {

// Counts its own destructions so that the tests can see exactly when an object dies.
class Probe : public eng::Object {
  public:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }

  private:
    // Not owned. The counter must outlive the probe, so the tests declare it before any pool or
    // Ptr that may destroy one.
    int* deaths_;
};

TEST(Object, NewObjectHasOneReferenceAndDiesOnLastRelease) {
    int deaths = 0;
    auto* probe = new Probe(&deaths);
    EXPECT_EQ(probe->referenceCount(), 1u);
    probe->retain();
    EXPECT_EQ(probe->referenceCount(), 2u);
    probe->release();
    EXPECT_EQ(deaths, 0);
    probe->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Object, AnObjectMadeAfterAFreedOneHasAnotherSerial) {
    int deaths = 0;
    auto* first = new Probe(&deaths);
    const std::uint64_t firstSerial = first->serial();
    first->release();
    // The allocator may well hand the same address back; the serial is new all the same.
    auto* second = new Probe(&deaths);
    EXPECT_GT(second->serial(), firstSerial);
    auto* third = new Probe(&deaths);
    EXPECT_GT(third->serial(), second->serial());
    second->release();
    third->release();
    EXPECT_EQ(deaths, 3);
}

TEST(Object, AutoreleasedObjectLivesUntilThePoolDrains) {
    int deaths = 0;
    {
        eng::AutoreleasePool pool;
        auto* probe = new Probe(&deaths);
        probe->autorelease();
        EXPECT_TRUE(pool.contains(probe));
        eng::Ptr<Probe> kept = probe;
        // One reference is the pool's and one is kept's; draining gives back the first.
        EXPECT_EQ(probe->referenceCount(), 2u);
        pool.drain();
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(kept->referenceCount(), 1u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Object, PoolsNestAndTheInnermostCollects) {
    int deaths = 0;
    eng::AutoreleasePool outer;
    {
        eng::AutoreleasePool inner;
        EXPECT_EQ(&eng::AutoreleasePool::current(), &inner);
        (new Probe(&deaths))->autorelease();
        EXPECT_EQ(outer.size(), 0u);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(&eng::AutoreleasePool::current(), &outer);
}

TEST(Object, CreateAutoreleasedDeletesWhenInitFails) {
    int deaths = 0;
    eng::AutoreleasePool pool;
    // A failed init destroys the object at once, while the pool is still open, and yields null.
    Probe* failed = eng::createAutoreleased(new Probe(&deaths), [](Probe*) { return false; });
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(deaths, 1);
    Probe* made = eng::createAutoreleased(new Probe(&deaths), [](Probe*) { return true; });
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(pool.contains(made));
}

TEST(Ptr, RetainsReleasesAndSurvivesSelfAssignment) {
    int deaths = 0;
    auto* probe = new Probe(&deaths);
    {
        eng::Ptr<Probe> a = probe;
        probe->release();  // the Ptr now holds the only reference
        eng::Ptr<Probe> b = a;
        EXPECT_EQ(probe->referenceCount(), 2u);
        // Assigning the pointer b already holds must balance retain and release.
        b = b.get();
        EXPECT_EQ(probe->referenceCount(), 2u);
        // A move hands the reference over: the count stays at 2 and b is left empty.
        eng::Ptr<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(probe->referenceCount(), 2u);
        // Now c alone keeps the probe alive, until the scope ends.
        a = nullptr;
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

}  // namespace
