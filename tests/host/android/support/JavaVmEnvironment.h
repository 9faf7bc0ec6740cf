#pragma once

#include <jni.h>

#include <string>

// The one Java VM of a test program (a process can create only one): created before the first
// test with the compiled Java test classes on its class path and the JNI's own checks on
// (-Xcheck:jni), installed for the bridge, and kept until the program ends. Everything the VM
// prints goes into a log the tests read, so that the checks' warnings can fail a test.
namespace java_vm {

// Null when the VM could not be created (the reason is in `failure()`).
[[nodiscard]] JNIEnv* env();
[[nodiscard]] const std::string& failure();

// What the VM has printed so far, and the count of its lines that are JNI check warnings or
// errors.
[[nodiscard]] std::string output();
[[nodiscard]] std::size_t checkWarningCount();

}  // namespace java_vm

// Skips the test with the reason when there is no VM.
#define REQUIRE_JAVA_VM()                                        \
    do {                                                         \
        if (!java_vm::env()) GTEST_SKIP() << java_vm::failure(); \
    } while (false)
