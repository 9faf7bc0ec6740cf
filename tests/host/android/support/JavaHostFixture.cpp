/*
 * Connects a test to the Java test host: SetUp installs a fresh bridge and an error reporter that
 * fills reports, and TearDown puts the previous ones back and checks that no exception or JNI
 * warning was left behind. In between, the helpers prepare the host's answers and read its
 * recorded calls through raw JNI, so they do not depend on the bridge under test. They delete the
 * local references they create, because the warning count also covers the fixture's own calls.
 */
#include "tests/host/android/support/JavaHostFixture.h"

std::u16string javaText(JNIEnv* env, jstring text) {
    // A null gets a visible marker, so that a record tells it apart from an empty string.
    if (!text) return u"<null>";
    // The length is in UTF-16 units, not characters: a flag emoji counts as 4. GetStringRegion
    // copies into our buffer, so there is nothing to release afterwards.
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()),
                         reinterpret_cast<jchar*>(units.data()));
    return units;
}

jstring newJavaText(JNIEnv* env, const std::u16string& text) {
    return env->NewString(reinterpret_cast<const jchar*>(text.data()),
                          static_cast<jsize>(text.size()));
}

namespace {

// Every call into Java is followed by an exception check: the JNI checks require it, and a
// test host that threw is a broken test.
void expectNoException(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "the Java test host threw in " << what;
    }
}

}  // namespace

void JavaHostFixture::SetUp() {
    REQUIRE_JAVA_VM();
    env = java_vm::env();
    // The baseline for TearDown, which compares against it so that warnings from earlier tests do
    // not count here.
    warningsBefore = java_vm::checkWarningCount();
    // The lambda holds this fixture's address, so TearDown must replace it before the fixture is
    // destroyed.
    previousReporter_ =
        jni::setErrorReporter([this](const std::string& line) { reports.push_back(line); });
    previousBridge_ = PlatformHelper::setHostBridge(std::make_shared<JniHostBridge>());
    callHostVoid("reset", "()V");
}

void JavaHostFixture::TearDown() {
    // GoogleTest runs TearDown even when SetUp was skipped or failed; without an env nothing was
    // installed.
    if (!env) return;
    // Both are put back before the checks, since a failing ASSERT returns at once and would leave
    // them in place for the next test.
    PlatformHelper::setHostBridge(previousBridge_);
    jni::setErrorReporter(previousReporter_);
    ASSERT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
    EXPECT_EQ(java_vm::checkWarningCount(), warningsBefore) << "the JNI checks warned:\n"
                                                            << java_vm::output();
}

std::vector<JavaHostFixture::Call> JavaHostFixture::hostCalls() {
    jclass host = env->FindClass(host_settings::kHostActivityClass);
    jmethodID count = env->GetStaticMethodID(host, "callCount", "()I");
    jmethodID call = env->GetStaticMethodID(host, "call", "(I)[Ljava/lang/String;");
    std::vector<Call> calls;
    const jint n = env->CallStaticIntMethod(host, count);
    expectNoException(env, "callCount");
    for (jint i = 0; i < n; ++i) {
        auto parts = static_cast<jobjectArray>(env->CallStaticObjectMethod(host, call, i));
        expectNoException(env, "call");
        Call entry;
        for (jsize k = 0; k < env->GetArrayLength(parts); ++k) {
            auto part = static_cast<jstring>(env->GetObjectArrayElement(parts, k));
            entry.push_back(javaText(env, part));
            // Deleted inside the loop, or the references would grow with calls times arguments and
            // exceed what the local frame allows.
            env->DeleteLocalRef(part);
        }
        env->DeleteLocalRef(parts);
        calls.push_back(std::move(entry));
    }
    env->DeleteLocalRef(host);
    return calls;
}

void JavaHostFixture::setStaticField(const char* name, const char* signature, jvalue value) {
    jclass host = env->FindClass(host_settings::kHostActivityClass);
    jfieldID field = env->GetStaticFieldID(host, name, signature);
    ASSERT_NE(field, nullptr) << name;
    switch (signature[0]) {
        case 'F':
            env->SetStaticFloatField(host, field, value.f);
            break;
        case 'Z':
            env->SetStaticBooleanField(host, field, value.z);
            break;
        case 'I':
            env->SetStaticIntField(host, field, value.i);
            break;
        default:
            env->SetStaticObjectField(host, field, value.l);
            break;
    }
    env->DeleteLocalRef(host);
}

void JavaHostFixture::putRemote(const std::u16string& key, const std::u16string& value) {
    jstring javaKey = newJavaText(env, key);
    jstring javaValue = newJavaText(env, value);
    jclass host = env->FindClass(host_settings::kHostActivityClass);
    jmethodID put =
        env->GetStaticMethodID(host, "putRemote", "(Ljava/lang/String;Ljava/lang/String;)V");
    env->CallStaticVoidMethod(host, put, javaKey, javaValue);
    expectNoException(env, "putRemote");
    env->DeleteLocalRef(host);
    env->DeleteLocalRef(javaValue);
    env->DeleteLocalRef(javaKey);
}

void JavaHostFixture::callHostVoid(const char* method, const char* signature, jvalue argument) {
    jclass host = env->FindClass(host_settings::kHostActivityClass);
    jmethodID id = env->GetStaticMethodID(host, method, signature);
    ASSERT_NE(id, nullptr) << method;
    // The A form takes an array of arguments, and the address of one jvalue serves as an array of
    // one. Methods with more than one parameter cannot be called this way; "()V" reads none of it.
    env->CallStaticVoidMethodA(host, id, &argument);
    expectNoException(env, method);
    env->DeleteLocalRef(host);
}

// The class is a parameter so that a test can also question a host other than the usual one, such
// as the incomplete one.
jint JavaHostFixture::callHostInt(const char* className, const char* method) {
    jclass host = env->FindClass(className);
    jmethodID id = env->GetStaticMethodID(host, method, "()I");
    const jint result = env->CallStaticIntMethod(host, id);
    expectNoException(env, method);
    env->DeleteLocalRef(host);
    return result;
}

// Matches any part of a line, case-sensitively, so a test can look for a signature or a single
// word without knowing the full wording.
bool JavaHostFixture::reported(const std::string& part) const {
    for (const std::string& line : reports) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}
