/*
 * Keeps the Java VM, the error reporter and a cache of global class references behind one mutex,
 * and hands each calling thread its JNIEnv. setJavaVM has to run first, as currentEnv returns null
 * without a VM. rememberClass fills the cache that findClass consults before it asks the class
 * loader.
 */
#include "host/android/JniEnvironment.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

namespace jni {
namespace {

struct VmState {
    std::mutex mutex;
    JavaVM* vm = nullptr;
    ErrorReporter reporter;
    std::map<std::string, jclass> classes;  // global references
};

VmState& state() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialization.
    static VmState instance;
    return instance;
}

// Detaches the thread it belongs to when the thread ends, if this library attached it.
class ThreadAttachment {
  public:
    ThreadAttachment() = default;
    ThreadAttachment(const ThreadAttachment&) = delete;
    ThreadAttachment& operator=(const ThreadAttachment&) = delete;
    ~ThreadAttachment() {
        if (vm_) vm_->DetachCurrentThread();
    }
    void attachedTo(JavaVM* vm) { vm_ = vm; }

  private:
    JavaVM* vm_ = nullptr;
};

}  // namespace

void setJavaVM(JavaVM* vm) {
    std::lock_guard lock(state().mutex);
    // The global references belong to the previous VM; with it gone they cannot be deleted.
    state().classes.clear();
    state().vm = vm;
}

JavaVM* javaVM() {
    std::lock_guard lock(state().mutex);
    return state().vm;
}

JNIEnv* currentEnv() {
    // javaVM() has released the mutex by the time it returns; reportError below locks the same
    // non-recursive mutex.
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    // Attaching only helps a detached thread, not one that fails for another reason, such as an
    // unsupported JNI version.
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        reportError("JNI: cannot attach the current thread to the Java VM");
        return nullptr;
    }
    // Constructed only on threads attached just above. A thread that Java attached returns earlier
    // with JNI_OK and is never detached from here.
    thread_local ThreadAttachment attachment;
    attachment.attachedTo(vm);
    return env;
}

ErrorReporter setErrorReporter(ErrorReporter reporter) {
    std::lock_guard lock(state().mutex);
    return std::exchange(state().reporter, std::move(reporter));
}

void reportError(const std::string& message) {
    ErrorReporter reporter;
    {
        std::lock_guard lock(state().mutex);
        // Copied so that the reporter runs without the lock; one that calls reportError or
        // setErrorReporter itself would otherwise deadlock.
        reporter = state().reporter;
    }
    if (reporter) {
        reporter(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

bool clearPendingException(JNIEnv* env, const std::string& context) {
    if (!env->ExceptionCheck()) return false;
    // Cleared before reporting, because most JNI functions must not be called while an exception
    // is pending.
    env->ExceptionClear();
    reportError("JNI: Java exception in " + context);
    return true;
}

bool rememberClass(JNIEnv* env, const std::string& slashedName) {
    jclass local = env->FindClass(slashedName.c_str());
    if (!local) {
        env->ExceptionClear();
        return false;
    }
    // A local reference is valid only on this thread and until the native frame returns; the cache
    // needs one that outlives both.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return false;
    std::lock_guard lock(state().mutex);
    // For a name already present, emplace keeps the old entry, so the new global reference is
    // deleted here and the call still succeeds.
    if (!state().classes.emplace(slashedName, global).second) {
        env->DeleteGlobalRef(global);  // remembered before
    }
    return true;
}

jclass findClass(JNIEnv* env, const std::string& slashedName) {
    {
        std::lock_guard lock(state().mutex);
        // A hit is returned as a new local reference, so the caller can delete the result the same
        // way in both cases and the cached global stays intact.
        auto found = state().classes.find(slashedName);
        if (found != state().classes.end())
            return static_cast<jclass>(env->NewLocalRef(found->second));
    }
    jclass local = env->FindClass(slashedName.c_str());
    if (!local) env->ExceptionClear();  // NoClassDefFoundError; the caller reports
    return local;
}

}  // namespace jni
