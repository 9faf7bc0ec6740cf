/*
 * Checks that the entry points called by the host only leave a request behind, which the stage
 * carries out on the main thread in its next tick. A cache with one object serves as the probe: a
 * memory trim empties it, and the object notes the thread on which it is destroyed. Saving is
 * observed through the files that appear in the test's storage. The last test calls in from a
 * second thread while the main thread keeps ticking.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "app/NativeEntryPoints.h"
#include "app/QuizApplication.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Stage.h"
#include "quiz/Player.h"
#include "services/Cache.h"
#include "tests/app/support/TestEnvironment.h"
#include "tests/services/support/RecordingHostBridge.h"

namespace {

// Records the thread it is destroyed on.
class ThreadWatched : public eng::Object {
  public:
    ThreadWatched(std::mutex& mutex, std::vector<std::thread::id>& threads)
        : mutex_(mutex), threads_(threads) {}
    ~ThreadWatched() override {
        // Locked because the destructor would run on the host's thread if the rule under test were
        // broken, and the list must stay readable to report that.
        std::lock_guard lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
    }

  private:
    std::mutex& mutex_;
    std::vector<std::thread::id>& threads_;
};

class NativeEntryPointsTest : public testing::Test {
  protected:
    void SetUp() override { eng::Stage::instance().reset(); }
    void TearDown() override {
        eng::Stage::instance().reset();
        Player::destroyInstance();
    }

    // Draining the pool gives up the autorelease reference. The cache is then the only owner, so
    // emptying it destroys the object at once.
    void fillCache() {
        cache->addObject(1, (new ThreadWatched(mutex, destroyedOn))->autorelease());
        pool.drain();
    }
    std::size_t destroyedCount() {
        std::lock_guard lock(mutex);
        return destroyedOn.size();
    }

    // Declared before the cache, which destroys its objects when it goes.
    std::mutex mutex;
    std::vector<std::thread::id> destroyedOn;
    eng::AutoreleasePool pool;
    ScopedStorage storage;
    ScopedRecordingHostBridge host;
    eng::Ptr<Cache> cache = Cache::create(1);
};

struct TrimCase {
    int level;
    bool releases;
};

// GoogleTest finds this overload by itself and names a failing case by its level instead of
// printing the struct's bytes.
void PrintTo(const TrimCase& c, std::ostream* out) { *out << "level " << c.level; }

// The neighbours 10 and 11, 19 and 20, 59 and 60 pin the edges: memory is released from 11 to 19
// and from 60 upwards, but not in between or below.
const TrimCase kTrimCases[] = {
    {0, false},  {5, false},  {10, false}, {11, true}, {15, true},   {19, true},  {20, false},
    {40, false}, {59, false}, {60, true},  {80, true}, {1000, true}, {-1, false},
};

class TrimLevelTest : public NativeEntryPointsTest, public testing::WithParamInterface<TrimCase> {};

TEST_P(TrimLevelTest, ReleasesMemoryOnlyAtItsLevelsAndOnlyInAFrame) {
    EXPECT_EQ(isMemoryReleasingTrimLevel(GetParam().level), GetParam().releases);
    fillCache();
    nativeOnTrimMemory(GetParam().level);
    EXPECT_NE(cache->findObject(1), nullptr);  // nothing happens outside the main thread's frame
    eng::Stage::instance().tick(1 / 60.0f);
    // Works in both directions: at a releasing level the object must be gone after the frame, at
    // any other it must have survived it.
    EXPECT_EQ(cache->findObject(1) == nullptr, GetParam().releases);
}

INSTANTIATE_TEST_SUITE_P(Levels, TrimLevelTest, testing::ValuesIn(kTrimCases));

TEST_F(NativeEntryPointsTest, SavingWritesOnlyTheProgressInTheNextFrame) {
    nativeOnSavePlayerData();
    EXPECT_FALSE(std::filesystem::exists(storage.writableFile("data2.dat")));
    eng::Stage::instance().tick(1 / 60.0f);
    EXPECT_TRUE(std::filesystem::exists(storage.writableFile("data2.dat")));
    EXPECT_FALSE(std::filesystem::exists(storage.storePath()));  // the store is not flushed
}

TEST_F(NativeEntryPointsTest, CallsFromTheHostThreadRunOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kCalls = 50;
    std::atomic<int> made{0};
    std::atomic<bool> hostDone{false};

    fillCache();
    std::thread hostThread([&] {
        for (int i = 0; i < kCalls; ++i) {
            // Even rounds send 80 and odd ones 15, one level from each of the two releasing
            // ranges.
            nativeOnTrimMemory(i % 2 ? 15 : 80);
            nativeOnSavePlayerData();
            ++made;
            std::this_thread::yield();
        }
        // Set after the last round, so the main loop cannot stop ticking while calls are still
        // being made.
        hostDone = true;
    });
    // The main thread keeps ticking and refilling the cache while the host calls in.
    while (!hostDone) {
        eng::Stage::instance().tick(1 / 60.0f);
        // Refilled on the main thread, so that later trims find something to destroy.
        if (!cache->findObject(1)) fillCache();
    }
    hostThread.join();
    // The loop may have refilled the cache after the host's last trim ran; one more trim from
    // a host thread must still be done by the next frame and not before.
    if (!cache->findObject(1)) fillCache();
    // Joined at once, so the request has certainly been made when the next line finds the object
    // still in place.
    std::thread([] { nativeOnTrimMemory(80); }).join();
    EXPECT_NE(cache->findObject(1), nullptr);
    eng::Stage::instance().tick(1 / 60.0f);

    EXPECT_EQ(made, kCalls);
    EXPECT_EQ(cache->findObject(1), nullptr);
    // No exact number can be expected: how many trims fall into one frame depends on how the
    // threads are scheduled.
    EXPECT_GE(destroyedCount(), 1u);
    // Taken only after destroyedCount(), which locks the same mutex; a std::mutex must not be
    // locked twice by one thread.
    std::lock_guard lock(mutex);
    for (const std::thread::id& thread : destroyedOn) EXPECT_EQ(thread, mainThread);
    EXPECT_TRUE(std::filesystem::exists(storage.writableFile("data2.dat")));
}

}  // namespace
