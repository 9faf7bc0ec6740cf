/*
 * Looks up a static Java method on construction, so that callers test the object before calling; a
 * failed lookup is reported, leaves id_ null and leaves no exception pending.
 */
#include "host/android/JniStaticCall.h"

namespace jni::detail {

StaticMethod::StaticMethod(JNIEnv* env, const std::string& className, const char* name,
                           const char* signature)
    : env_(env),
      description_(className + "." + name + signature),
      class_(env, findClass(env, className)) {
    if (!class_) {
        reportError(std::string("JNI: cannot find static method ") + description_ + ": no class " +
                    className);
        return;
    }
    id_ = env->GetStaticMethodID(class_.get(), name, signature);
    if (!id_) {
        // Left pending, the error would upset the next JNI call on this thread, including one made
        // by the reporter.
        env->ExceptionClear();  // NoSuchMethodError
        reportError("JNI: cannot find static method " + description_);
    }
}

bool StaticMethod::threw() const { return clearPendingException(env_, description_); }

}  // namespace jni::detail
