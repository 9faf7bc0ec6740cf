#pragma once

#include <jni.h>

#include <functional>
#include <string>

// The Java VM the library runs in and the JNI error report. JNI_OnLoad installs the VM (a test
// that creates a VM itself installs it directly); every call into Java asks here for the
// calling thread's environment.
namespace jni {

// Installs the VM (null forgets it, and the cached classes with it).
void setJavaVM(JavaVM* vm);
[[nodiscard]] JavaVM* javaVM();

// The calling thread's environment; a native thread is attached on first use and detached
// when it ends. Null when no VM is installed or attaching fails.
[[nodiscard]] JNIEnv* currentEnv();

// Where the error report goes: a line per failure, to stderr unless a reporter is installed.
// Returns the previous reporter (empty means stderr).
using ErrorReporter = std::function<void(const std::string& message)>;
ErrorReporter setErrorReporter(ErrorReporter reporter);
void reportError(const std::string& message);

// Clears a pending Java exception, reporting it with `context`; true when one was pending.
bool clearPendingException(JNIEnv* env, const std::string& context);

// Keeps a global reference to the named class so that threads whose class loader cannot see
// the application's classes (native threads) still find it. Called from JNI_OnLoad, where the
// loader is the application's; false (and nothing kept) when the class cannot be found.
bool rememberClass(JNIEnv* env, const std::string& slashedName);

// A new local reference to the named (slash-separated) class, from the remembered classes or
// the class loader; null, with the exception cleared and nothing reported, when it cannot be
// found.
[[nodiscard]] jclass findClass(JNIEnv* env, const std::string& slashedName);

}  // namespace jni
