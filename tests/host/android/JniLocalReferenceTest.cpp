#include <gtest/gtest.h>
#include <jni.h>

#include "services/PlatformHelper.h"
#include "tests/host/android/support/JavaHostFixture.h"

// Local references live until the native frame returns to Java, which for the engine's thread
// is never: a bridge call that forgets one leaks it for good. Two independent checks look for
// that over many calls inside a small local frame: the VM's JNI checks warn when a frame holds
// more references than its capacity, and the strings that crossed must all be collectable.
namespace {

constexpr jint kFrameCapacity = 16;
constexpr int kCalls = 10000;

class JniLocalReferenceTest : public JavaHostFixture {
  protected:
    jint trackedStrings(const char* method) {
        return callHostInt(host_settings::kHostActivityClass, method);
    }
    void track(bool on) {
        jvalue value;
        value.z = on ? JNI_TRUE : JNI_FALSE;
        callHostVoid("trackStrings", "(Z)V", value);
    }
};

// A mix that makes every kind of reference the bridge creates: the class, string arguments,
// string results and the seven strings of the largest event.
void callEveryKind(int i) {
    switch (i % 6) {
        case 0:
            PlatformHelper::getRemoteString("modes");
            break;
        case 1:
            PlatformHelper::getRemoteInt("continue_price");
            break;
        case 2:
            PlatformHelper::getCurrentLanguageCode();
            break;
        case 3:
            PlatformHelper::logEvent("select_content",
                                     {{"content_type", "Time"}, {"item_id", "en"}, {"k", "v"}});
            break;
        case 4:
            PlatformHelper::composeMail("Subject \xC3\xA9", "Text");
            break;
        default:
            PlatformHelper::getBannerHeightInPixels(8.0f);
            break;
    }
}

TEST_F(JniLocalReferenceTest, TenThousandCallsLeaveNoLocalReference) {
    putRemote(u"modes", u"Time,Multiple,Easy");
    track(true);
    ASSERT_EQ(env->PushLocalFrame(kFrameCapacity), JNI_OK);
    for (int i = 0; i < kCalls; ++i) callEveryKind(i);
    // Still inside the frame: a leaked reference would keep its string reachable now.
    const jint crossed = trackedStrings("trackedStringCount");
    const jint reachable = trackedStrings("reachableTrackedStrings");
    env->PopLocalFrame(nullptr);
    track(false);

    EXPECT_GT(crossed, kCalls);  // the check saw the strings it is about
    EXPECT_EQ(reachable, 0);
    EXPECT_TRUE(reports.empty()) << reports.front();
    // TearDown fails the test on any warning of the JNI checks (-Xcheck:jni).
}

TEST_F(JniLocalReferenceTest, TheChecksSeeALeakWhenThereIsOne) {
    ASSERT_EQ(env->PushLocalFrame(kFrameCapacity), JNI_OK);
    // The checks allow a margin (32 references in this JDK) over the frame's capacity.
    for (jint i = 0; i < kFrameCapacity + 64; ++i) {
        jclass leaked = env->FindClass("java/lang/String");
        ASSERT_NE(leaked, nullptr);
    }
    env->PopLocalFrame(nullptr);
    EXPECT_GT(java_vm::checkWarningCount(), warningsBefore) << java_vm::output();
    warningsBefore = java_vm::checkWarningCount();  // the warning this test wanted
}

}  // namespace
