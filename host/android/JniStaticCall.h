#pragma once

#include <jni.h>

#include <array>
#include <string>
#include <tuple>
#include <type_traits>

#include "host/android/JniEnvironment.h"
#include "host/android/JniLocalRef.h"
#include "host/android/JniStrings.h"

// Calls of static Java methods by class, method name and JNI signature: the engine's host-call
// utility. std::string arguments and results cross as Java strings; every local reference made
// on the way is deleted before the call returns. A missing class or method is reported
// (class, method and signature) and the call has no effect: Result{} comes back, which is 0,
// false, 0.0 or "". So does a call that throws in Java.
namespace jni {

namespace detail {

// One static method of a class, looked up by name and signature.
class StaticMethod {
  public:
    StaticMethod(JNIEnv* env, const std::string& className, const char* name,
                 const char* signature);

    explicit operator bool() const { return id_ != nullptr; }

    template <typename Result>
    Result call(const jvalue* arguments) const;

  private:
    // True when the call threw (the exception is then reported and cleared).
    bool threw() const;

    JNIEnv* env_;
    std::string description_;  // class.method(signature), for the report
    LocalRef<jclass> class_;
    jmethodID id_ = nullptr;
};

template <typename Result>
Result StaticMethod::call(const jvalue* arguments) const {
    jclass target = class_.get();
    if constexpr (std::is_void_v<Result>) {
        env_->CallStaticVoidMethodA(target, id_, arguments);
        threw();
    } else if constexpr (std::is_same_v<Result, bool>) {
        const jboolean result = env_->CallStaticBooleanMethodA(target, id_, arguments);
        return !threw() && result == JNI_TRUE;
    } else if constexpr (std::is_same_v<Result, int>) {
        const jint result = env_->CallStaticIntMethodA(target, id_, arguments);
        return threw() ? 0 : result;
    } else if constexpr (std::is_same_v<Result, float>) {
        const jfloat result = env_->CallStaticFloatMethodA(target, id_, arguments);
        return threw() ? 0.0f : result;
    } else if constexpr (std::is_same_v<Result, double>) {
        const jdouble result = env_->CallStaticDoubleMethodA(target, id_, arguments);
        return threw() ? 0.0 : result;
    } else {
        static_assert(std::is_same_v<Result, std::string>, "unsupported result type");
        LocalRef<jstring> result(
            env_, static_cast<jstring>(env_->CallStaticObjectMethodA(target, id_, arguments)));
        return threw() ? std::string() : fromJavaString(env_, result.get());
    }
}

// What an argument becomes for the call: strings a Java string owned for the call's duration,
// the rest their JNI value.
inline LocalRef<jstring> hold(JNIEnv* env, const std::string& text) {
    return toJavaString(env, text);
}
inline jboolean hold(JNIEnv*, bool value) { return value ? JNI_TRUE : JNI_FALSE; }
inline jint hold(JNIEnv*, int value) { return value; }
inline jfloat hold(JNIEnv*, float value) { return value; }

inline jvalue asValue(const LocalRef<jstring>& text) {
    jvalue value;
    value.l = text.get();
    return value;
}
inline jvalue asValue(jboolean flag) {
    jvalue value;
    value.z = flag;
    return value;
}
inline jvalue asValue(jint number) {
    jvalue value;
    value.i = number;
    return value;
}
inline jvalue asValue(jfloat number) {
    jvalue value;
    value.f = number;
    return value;
}

}  // namespace detail

template <typename Result, typename... Args>
Result callStatic(const std::string& className, const char* method, const char* signature,
                  const Args&... args) {
    JNIEnv* env = currentEnv();
    if (!env) return Result();
    detail::StaticMethod found(env, className, method, signature);
    if (!found) return Result();
    auto held = std::make_tuple(detail::hold(env, args)...);
    return std::apply(
        [&](const auto&... arguments) {
            const std::array<jvalue, sizeof...(Args)> values{detail::asValue(arguments)...};
            return found.template call<Result>(values.data());
        },
        held);
}

}  // namespace jni
