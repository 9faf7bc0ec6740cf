/*
 * Creates a Java VM before the first test runs and shares it with the tests through a single state
 * object. Static initialisation registers the environment, gtest then calls its `SetUp`, and that
 * stores either the VM's pointers or a failure text for the accessors to hand out. What the VM
 * prints arrives through a callback, is collected under a mutex, and is later searched for check
 * warnings.
 */
#include "tests/host/android/support/JavaVmEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "host/android/JniEnvironment.h"

namespace java_vm {
namespace {

struct State {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    std::string failure = "the Java VM has not been created";
    std::mutex outputMutex;
    std::string output;
};

// Built on first use, so it exists whichever comes first, the VM's printing or a test's question.
State& state() {
    static State instance;
    return instance;
}

// The VM's printing, redirected (the "vfprintf" option): kept, and echoed to stderr so that
// a failing test's log shows it.
jint JNICALL keepVmOutput(FILE* stream, const char* format, va_list arguments) {
    // Formatting uses up a `va_list`, and the echo below needs the arguments again, so the first
    // pass works on a copy.
    va_list copy;
    va_copy(copy, arguments);
    char buffer[2048];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length > 0) {
        std::lock_guard lock(state().outputMutex);
        // `vsnprintf` returns the full length even when it had to cut: for 3000 characters only
        // 2047 are in the buffer.
        state().output.append(
            buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
    }
    return std::vfprintf(stream ? stream : stderr, format, arguments);
}

class JavaVmTestEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        // The option points into this string, so it has to live until the VM has been created.
        std::string classPath = std::string("-Djava.class.path=") + VEXILLA_JAVA_TEST_CLASSES;
        std::vector<JavaVMOption> options(3);
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("vfprintf");
        options[2].extraInfo = reinterpret_cast<void*>(&keepVmOutput);
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = static_cast<jint>(options.size());
        arguments.options = options.data();
        arguments.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        void* env = nullptr;
        const jint status = JNI_CreateJavaVM(&vm, &env, &arguments);
        if (status != JNI_OK) {
            // `env` stays null on this path, which makes `REQUIRE_JAVA_VM` skip with this text.
            state().failure = "JNI_CreateJavaVM failed with status " + std::to_string(status);
            return;
        }
        state().vm = vm;
        state().env = static_cast<JNIEnv*>(env);
        jni::setJavaVM(vm);
    }
    // The VM stays: destroying it at exit is unreliable and nothing needs it.
};

// gtest takes ownership of the environment. The variable exists only so that the registration runs
// before `main`.
[[maybe_unused]] testing::Environment* const kRegistered =
    testing::AddGlobalTestEnvironment(new JavaVmTestEnvironment);

}  // namespace

JNIEnv* env() { return state().env; }

const std::string& failure() { return state().failure; }

std::string output() {
    std::lock_guard lock(state().outputMutex);
    return state().output;
}

std::size_t checkWarningCount() {
    const std::string text = output();
    std::size_t count = 0;
    for (const char* marker : {"WARNING", "FATAL ERROR"}) {
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + 1))
            ++count;
    }
    return count;
}

}  // namespace java_vm
