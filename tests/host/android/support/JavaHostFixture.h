#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "host/android/JniEnvironment.h"
#include "host/android/JniHostBridge.h"
#include "services/HostSettings.h"
#include "services/PlatformHelper.h"
#include "tests/host/android/support/JavaVmEnvironment.h"

// Runs a test against the Java test host: the bridge to the configured host class installed,
// the host's record and answers reset, the bridge's error reports collected, and the test
// failed if the VM's JNI checks warned. The host's record is read with plain JNI calls rather
// than the bridge's own string conversion, so that a fault there cannot hide itself.
class JavaHostFixture : public testing::Test {
  protected:
    using Call = std::vector<std::u16string>;  // method name, then the arguments as text

    void SetUp() override;
    void TearDown() override;

    // The host's record and answers.
    [[nodiscard]] std::vector<Call> hostCalls();
    void setStaticField(const char* name, const char* signature, jvalue value);
    void putRemote(const std::u16string& key, const std::u16string& value);
    void callHostVoid(const char* method, const char* signature, jvalue argument = {});
    [[nodiscard]] jint callHostInt(const char* className, const char* method);

    [[nodiscard]] bool reported(const std::string& part) const;

    JNIEnv* env = nullptr;
    std::vector<std::string> reports;
    std::size_t warningsBefore = 0;

  private:
    std::shared_ptr<HostBridge> previousBridge_;
    jni::ErrorReporter previousReporter_;
};

// UTF-16 text from a Java string and back, with plain JNI.
std::u16string javaText(JNIEnv* env, jstring text);
jstring newJavaText(JNIEnv* env, const std::u16string& text);
