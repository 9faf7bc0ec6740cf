// The library's entry points for the Java host: JNI_OnLoad, JNI_OnUnload and the two native
// methods of the host activity class. Their exported names follow the JNI naming rule for that
// class; the build derives the prefix (VEXILLA_JNI_EXPORT_PREFIX, such as
// Java_org_vexilla_app_VexillaActivity_) from the same setting as the class the bridge calls.

#include <jni.h>

#include <memory>
#include <string>

#include "app/NativeEntryPoints.h"
#include "host/android/JniEnvironment.h"
#include "host/android/JniHostBridge.h"
#include "services/HostSettings.h"
#include "services/PlatformHelper.h"

#ifndef VEXILLA_JNI_EXPORT_PREFIX
#error "VEXILLA_JNI_EXPORT_PREFIX must be set by the build (the mangled host activity class)"
#endif

#define VEXILLA_JNI_PASTE(prefix, name) prefix##name
#define VEXILLA_JNI_NAME(prefix, name) VEXILLA_JNI_PASTE(prefix, name)
#define VEXILLA_JNI_EXPORT(name) VEXILLA_JNI_NAME(VEXILLA_JNI_EXPORT_PREFIX, name)

// The VM loads the library on the thread that runs System.loadLibrary, whose class loader sees
// the host's classes: the host class is remembered here for threads whose loader does not. The
// bridge goes in before the engine starts, so no other thread uses it yet.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    jni::setJavaVM(vm);
    if (!jni::rememberClass(env, host_settings::kHostActivityClass)) {
        jni::reportError(std::string("JNI: host class not found when loading: ") +
                         host_settings::kHostActivityClass);
    }
    PlatformHelper::setHostBridge(std::make_shared<JniHostBridge>());
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
    PlatformHelper::setHostBridge(nullptr);
    jni::setJavaVM(nullptr);
}

// Both natives may be declared static or not on the host's side: the second parameter is the
// class or the activity, and neither is used.
extern "C" JNIEXPORT void JNICALL VEXILLA_JNI_EXPORT(nativeOnTrimMemory)(JNIEnv* /*env*/,
                                                                         jobject /*host*/,
                                                                         jint level) {
    nativeOnTrimMemory(static_cast<int>(level));
}

extern "C" JNIEXPORT void JNICALL VEXILLA_JNI_EXPORT(nativeOnSavePlayerData)(JNIEnv* /*env*/,
                                                                             jobject /*host*/) {
    nativeOnSavePlayerData();
}
