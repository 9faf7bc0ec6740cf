#pragma once

#include <jni.h>

#include <string>

#include "host/android/JniLocalRef.h"

// Strings across the bridge: the game speaks UTF-8, Java UTF-16. The conversion goes through
// UTF-16 code units (NewString, GetStringRegion) rather than the JNI's "modified UTF-8", which
// differs from UTF-8 for characters outside the basic plane (flag emoji among them) and for
// NUL. Malformed input becomes U+FFFD.
namespace jni {

// A new Java string; empty (with the exception cleared) when the VM cannot allocate it.
[[nodiscard]] LocalRef<jstring> toJavaString(JNIEnv* env, const std::string& utf8);

// The UTF-8 form of a Java string; "" for null.
[[nodiscard]] std::string fromJavaString(JNIEnv* env, jstring text);

// The conversions themselves, for UTF-16 text outside the VM.
[[nodiscard]] std::u16string utf8ToUtf16(const std::string& utf8);
[[nodiscard]] std::string utf16ToUtf8(const std::u16string& utf16);

}  // namespace jni
