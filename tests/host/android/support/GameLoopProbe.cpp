// The native side of vexilla.test.GameLoopProbe: a thread that plays the engine's main thread
// for the Java-side test of the native methods, and a cache whose objects note the thread
// that releases them. Built as its own small library on top of the game's; the game's state
// (stage, caches, storage) is the one in the game's library.

#include <jni.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "host/android/JniStrings.h"
#include "services/Cache.h"
#include "services/PlatformHelper.h"

namespace {

// Runs the tasks it is given, one at a time, on its own thread.
class MainThread {
  public:
    MainThread() : thread_([this] { run(); }) {}
    ~MainThread() {
        post([this] { stopping_ = true; });
        thread_.join();
    }
    MainThread(const MainThread&) = delete;
    MainThread& operator=(const MainThread&) = delete;

    [[nodiscard]] std::thread::id id() const { return thread_.get_id(); }

    // Runs `task` on the thread and waits for it.
    void runAndWait(const std::function<void()>& task) {
        std::mutex doneMutex;
        std::condition_variable doneSignal;
        bool done = false;
        post([&] {
            task();
            std::lock_guard lock(doneMutex);
            done = true;
            doneSignal.notify_one();
        });
        std::unique_lock lock(doneMutex);
        doneSignal.wait(lock, [&] { return done; });
    }

  private:
    void post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push(std::move(task));
        signal_.notify_one();
    }
    void run() {
        while (!stopping_) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                signal_.wait(lock, [this] { return !tasks_.empty(); });
                task = std::move(tasks_.front());
                tasks_.pop();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable signal_;
    std::queue<std::function<void()>> tasks_;
    bool stopping_ = false;  // only touched on the thread
    std::thread thread_;
};

struct Probe {
    std::mutex mutex;
    std::vector<std::thread::id> releasedOn;
    std::unique_ptr<MainThread> mainThread;
    eng::Ptr<Cache> cache;  // main thread only
};

Probe& probe() {
    static Probe instance;
    return instance;
}

// A cached object that notes the thread it is destroyed on.
class Watched : public eng::Object {
  public:
    ~Watched() override {
        std::lock_guard lock(probe().mutex);
        probe().releasedOn.push_back(std::this_thread::get_id());
    }
};

void onMainThread(const std::function<void()>& task) {
    if (probe().mainThread) probe().mainThread->runAndWait(task);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_vexilla_test_GameLoopProbe_start(JNIEnv* env, jclass, jstring folder) {
    const std::string path = jni::fromJavaString(env, folder);
    probe().mainThread = std::make_unique<MainThread>();
    onMainThread([path] {
        eng::Files::instance().setWritablePath(path);
        eng::KeyValueStore::instance().setFilePath(path + "settings.plist");
        probe().cache = Cache::create(4);
        eng::Stage::instance().tick(1 / 60.0f);  // the cache's autorelease is drained
    });
}

JNIEXPORT void JNICALL Java_vexilla_test_GameLoopProbe_stop(JNIEnv*, jclass) {
    onMainThread([] { probe().cache = nullptr; });
    probe().mainThread.reset();
}

JNIEXPORT void JNICALL Java_vexilla_test_GameLoopProbe_runFrame(JNIEnv*, jclass) {
    onMainThread([] { eng::Stage::instance().tick(1 / 60.0f); });
}

JNIEXPORT void JNICALL Java_vexilla_test_GameLoopProbe_fillCache(JNIEnv*, jclass) {
    onMainThread([] {
        eng::Ptr<Watched> object(new Watched);
        object->release();  // the Ptr holds the creator's reference now
        probe().cache->addObject(1, object.get());
    });
}

JNIEXPORT jboolean JNICALL Java_vexilla_test_GameLoopProbe_cacheFilled(JNIEnv*, jclass) {
    bool filled = false;
    onMainThread([&] { filled = probe().cache->findObject(1) != nullptr; });
    return filled ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_vexilla_test_GameLoopProbe_releasedCount(JNIEnv*, jclass) {
    std::lock_guard lock(probe().mutex);
    return static_cast<jint>(probe().releasedOn.size());
}

JNIEXPORT jboolean JNICALL Java_vexilla_test_GameLoopProbe_releasedOnlyOnMainThread(JNIEnv*,
                                                                                    jclass) {
    const std::thread::id main = probe().mainThread ? probe().mainThread->id() : std::thread::id();
    std::lock_guard lock(probe().mutex);
    for (std::thread::id thread : probe().releasedOn) {
        if (thread != main) return JNI_FALSE;
    }
    return probe().releasedOn.empty() ? JNI_FALSE : JNI_TRUE;
}

JNIEXPORT jstring JNICALL Java_vexilla_test_GameLoopProbe_languageThroughBridge(JNIEnv* env,
                                                                                jclass) {
    std::string language;
    onMainThread([&] { language = PlatformHelper::getCurrentLanguageCode(); });
    return env->NewStringUTF(language.c_str());
}

}  // extern "C"
