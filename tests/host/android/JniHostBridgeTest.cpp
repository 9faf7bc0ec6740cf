/*
 * Drives the JNI bridge from C++ and checks what reaches a Java test host, what comes back, and
 * what is answered when the host throws, lacks a method or does not exist. Calls go through
 * PlatformHelper, to which the fixture's SetUp has given a fresh JniHostBridge, or straight to a
 * bridge. The Java side records a call as a list of strings, read back with hostCalls(), while the
 * bridge's complaints gather in the fixture's reports. Two tables feed the parameterized suites,
 * so covering another host method takes a row rather than a new test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "host/android/JniHostBridge.h"
#include "services/HostSettings.h"
#include "services/PlatformHelper.h"
#include "tests/host/android/support/JavaHostFixture.h"

namespace {

using JniHostBridgeTest = JavaHostFixture;

// One row: an operation and the record it must leave on the Java side. The record starts with the
// host method's name, followed by its arguments as text, so 8.0f is expected as "8.0" and true as
// "true".
struct OperationCase {
    const char* name;
    std::function<void()> operation;
    std::vector<std::u16string> expectedCall;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const OperationCase& c, std::ostream* out) { *out << c.name; }

// One pair more than the largest host method, static_logEvent3, can carry. The event rows take the
// first one, two or three pairs, or all four to see k4 and v4 dropped.
const std::vector<EventPair> kFourPairs = {{"k1", "v1"}, {"k2", "v2"}, {"k3", "v3"}, {"k4", "v4"}};

// Widens byte by byte, which is right for ASCII only: a multi-byte UTF-8 character would become
// several wrong units.
std::u16string ascii(const std::string& text) { return {text.begin(), text.end()}; }

// The return values are ignored here and have their own test below. Where a lambda passes less
// than the host receives, the rest comes from host_settings: mail gains the contact address, rate
// gains the store id, and the store row passes the app key but expects the store id.
const OperationCase kOperations[] = {
    {"banner height",
     [] { PlatformHelper::getBannerHeightInPixels(8.0f); },
     {u"static_getBannerHeightInPixels", u"8.0"}},
    {"cache interstitial",
     [] { PlatformHelper::cacheInterstitial(); },
     {u"static_cacheInterstitial"}},
    {"show interstitial", [] { PlatformHelper::showInterstitial(); }, {u"static_showInterstitial"}},
    {"cache video", [] { PlatformHelper::cacheVideoAd(); }, {u"static_cacheVideoAd"}},
    {"video loaded", [] { PlatformHelper::isVideoAdLoaded(); }, {u"static_isVideoAdLoaded"}},
    {"show video", [] { PlatformHelper::showVideoAd(); }, {u"static_showVideoAd"}},
    {"claim reward", [] { PlatformHelper::claimVideoAdReward(); }, {u"static_claimVideoAdReward"}},
    {"ads sound on",
     [] { PlatformHelper::enableAdsSound(true); },
     {u"static_enableAdsSound", u"true"}},
    {"ads sound off",
     [] { PlatformHelper::enableAdsSound(false); },
     {u"static_enableAdsSound", u"false"}},
    {"empty banner", [] { PlatformHelper::showEmptyBanner(); }, {u"static_showEmptyBanner"}},
    {"hide banner", [] { PlatformHelper::hideBanner(); }, {u"static_hideBanner"}},
    {"show banner", [] { PlatformHelper::showBanner(); }, {u"static_showBanner"}},
    {"back", [] { PlatformHelper::backPressed(); }, {u"static_backPressed"}},
    {"remote int",
     [] { PlatformHelper::getRemoteInt("continue_price"); },
     {u"static_getRemoteInt", u"continue_price"}},
    {"remote string",
     [] { PlatformHelper::getRemoteString("modes"); },
     {u"static_getRemoteString", u"modes"}},
    {"remote bool",
     [] { PlatformHelper::getRemoteBool("flag"); },
     {u"static_getRemoteBool", u"flag"}},
    {"remote double",
     [] { PlatformHelper::getRemoteDouble("ratio"); },
     {u"static_getRemoteDouble", u"ratio"}},
    {"language",
     [] { PlatformHelper::getCurrentLanguageCode(); },
     {u"static_getCurrentLanguageCode"}},
    {"screen name",
     [] { PlatformHelper::setScreenForStats("MainMenu"); },
     {u"static_setScreenName", u"MainMenu"}},
    {"screen suffix",
     [] { PlatformHelper::appendScreenForStats("_Europe"); },
     {u"static_appendScreenName", u"_Europe"}},
    {"event, no pair",
     [] { PlatformHelper::logEvent("opened"); },
     {u"static_logEvent0", u"opened"}},
    {"event, one pair",
     [] {
         // The braces build the argument from an iterator range, here k1 alone. The number of
         // pairs selects the host method, so one pair must arrive at static_logEvent1.
         PlatformHelper::logEvent("e", {kFourPairs.begin(), kFourPairs.begin() + 1});
     },
     {u"static_logEvent1", u"e", u"k1", u"v1"}},
    {"event, two pairs",
     [] {
         PlatformHelper::logEvent("e", {kFourPairs.begin(), kFourPairs.begin() + 2});
     },
     {u"static_logEvent2", u"e", u"k1", u"v1", u"k2", u"v2"}},
    {"event, three pairs",
     [] {
         PlatformHelper::logEvent("e", {kFourPairs.begin(), kFourPairs.begin() + 3});
     },
     {u"static_logEvent3", u"e", u"k1", u"v1", u"k2", u"v2", u"k3", u"v3"}},
    {"event, four pairs",
     [] { PlatformHelper::logEvent("e", kFourPairs); },
     {u"static_logEvent3", u"e", u"k1", u"v1", u"k2", u"v2", u"k3", u"v3"}},
    // The bridge drops a fourth pair itself too, whoever calls it.
    {"event, four pairs, bridge alone",
     [] { PlatformHelper::getHostBridge()->logEvent("e", kFourPairs); },
     {u"static_logEvent3", u"e", u"k1", u"v1", u"k2", u"v2", u"k3", u"v3"}},
    {"link",
     [] { PlatformHelper::openURL("https://en.m.example.org/wiki/", "Chad"); },
     {u"static_openLinkURL", u"https://en.m.example.org/wiki/", u"Chad"}},
    {"mail",
     [] { PlatformHelper::composeMail("Hello", "Text"); },
     {u"static_composeMail", ascii(host_settings::kAuthorContactAddress), u"Hello", u"Text"}},
    {"rate", [] { PlatformHelper::rate(); }, {u"static_rate", ascii(host_settings::kAppStoreId)}},
    {"store",
     [] { PlatformHelper::showStore(host_settings::kAppKey); },
     {u"static_showStore", ascii(host_settings::kAppStoreId)}},
};

// The fixture is already a GoogleTest test class, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second testing::Test base.
class OperationTest : public JniHostBridgeTest,
                      public testing::WithParamInterface<OperationCase> {};

TEST_P(OperationTest, CallsItsHostMethodOnceWithItsArguments) {
    GetParam().operation();
    const auto calls = hostCalls();
    // Fatal on purpose: with no recorded call, calls[0] below would read past the end of an empty
    // vector.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], GetParam().expectedCall);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

INSTANTIATE_TEST_SUITE_P(EveryHostMethod, OperationTest, testing::ValuesIn(kOperations));

// jvalue is a union, so the member written by these helpers must be the one setStaticField reads
// for the signature: f for "F", z for "Z" and i for "I".
jvalue floatValue(float f) {
    jvalue v;
    v.f = f;
    return v;
}
jvalue boolValue(bool b) {
    jvalue v;
    v.z = b ? JNI_TRUE : JNI_FALSE;
    return v;
}
jvalue intValue(int i) {
    jvalue v;
    v.i = i;
    return v;
}

TEST_F(JniHostBridgeTest, ResultsComeBackFromTheHost) {
    setStaticField("bannerHeight", "F", floatValue(50.5f));
    setStaticField("interstitialShown", "Z", boolValue(true));
    setStaticField("videoLoaded", "Z", boolValue(true));
    setStaticField("pendingRewards", "I", intValue(3));
    // Remote values are given to the host as text whatever type is asked for later: "450" must
    // come back as the int 450 and "0.25" as the double 0.25.
    putRemote(u"continue_price", u"450");
    putRemote(u"modes", u"Time,Multiple");
    putRemote(u"flag", u"true");
    putRemote(u"ratio", u"0.25");
    jvalue language;
    language.l = newJavaText(env, u"pt-BR");
    setStaticField("languageCode", "Ljava/lang/String;", language);
    // The local reference can go at once, since the static field now keeps the string reachable.
    env->DeleteLocalRef(language.l);

    EXPECT_FLOAT_EQ(PlatformHelper::getBannerHeightInPixels(8.0f), 50.5f);
    EXPECT_TRUE(PlatformHelper::showInterstitial());
    EXPECT_TRUE(PlatformHelper::isVideoAdLoaded());
    // No result was prepared for this call. It is the one boolean expected to be false here, so a
    // bridge that answered true to everything would fail.
    EXPECT_FALSE(PlatformHelper::showVideoAd());
    EXPECT_EQ(PlatformHelper::claimVideoAdReward(), 3);
    EXPECT_EQ(PlatformHelper::claimVideoAdReward(), 0);  // each reward once
    EXPECT_EQ(PlatformHelper::getRemoteInt("continue_price"), 450);
    EXPECT_EQ(PlatformHelper::getRemoteString("modes"), "Time,Multiple");
    EXPECT_TRUE(PlatformHelper::getRemoteBool("flag"));
    EXPECT_DOUBLE_EQ(PlatformHelper::getRemoteDouble("ratio"), 0.25);
    EXPECT_EQ(PlatformHelper::getCurrentLanguageCode(), "pt-BR");
}

TEST_F(JniHostBridgeTest, AbsentRemoteValuesReadAsZeroAndANullStringAsEmpty) {
    EXPECT_EQ(PlatformHelper::getRemoteInt("absent"), 0);
    EXPECT_EQ(PlatformHelper::getRemoteString("absent"), "");  // the host answers null
    EXPECT_FALSE(PlatformHelper::getRemoteBool("absent"));
    EXPECT_EQ(PlatformHelper::getRemoteDouble("absent"), 0.0);
    // Counting the calls proves that the zeros came from the host and not from a bridge that never
    // reached it.
    EXPECT_EQ(hostCalls().size(), 4u);
}

TEST_F(JniHostBridgeTest, NonAsciiTextCrossesBothWaysUnchanged) {
    // Accents, a curly quote, CJK, a flag (two characters outside the basic plane) and a NUL.
    const std::string sent = std::string(
                                 "C\xC3\xB4te d\xE2\x80\x99Ivoire \xE6\x97\xA5\xE6\x9C\xAC "
                                 "\xF0\x9F\x87\xA8\xF0\x9F\x87\xAE a") +
                             '\0' + "b";
    // This operation serves as a plain carrier: it hands one string to the host.
    PlatformHelper::setScreenForStats(sent);
    const auto calls = hostCalls();
    ASSERT_EQ(calls.size(), 1u);
    // An array keeps its full length despite the NUL inside, where a pointer would end at "a".
    // std::size also counts the closing terminator, hence the minus one below.
    static constexpr char16_t kExpected[] = u"Côte d’Ivoire 日本 🇨🇮 a\0b";
    // Element 0 of a record is the method name, so the text is element 1.
    EXPECT_EQ(calls[0].at(1), std::u16string(kExpected, std::size(kExpected) - 1));

    putRemote(u"promo", u"Ελλάδα 🇬🇷 ß");
    EXPECT_EQ(PlatformHelper::getRemoteString("promo"),
              "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 \xF0\x9F\x87\xAC\xF0\x9F\x87\xB7 "
              "\xC3\x9F");
}

TEST_F(JniHostBridgeTest, MalformedUtf8ReachesTheHostAsReplacementCharacters) {
    // The literal is split because a hex escape takes every hex digit that follows, and "\xFFb"
    // would swallow the b. 0xFF is never valid in UTF-8, and 0xC3 opens a two-byte character that
    // the end of the text cuts short; each becomes one U+FFFD.
    PlatformHelper::setScreenForStats(
        "a\xFF"
        "b\xC3");
    const auto calls = hostCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].at(1), u"a\uFFFDb\uFFFD");
}

TEST_F(JniHostBridgeTest, AJavaExceptionIsClearedReportedAndAnswersZero) {
    // The test host throws for this key. Asking again for a string shows that the first exception
    // was cleared, as most JNI calls are not allowed while one is pending.
    EXPECT_EQ(PlatformHelper::getRemoteInt("throwing-key"), 0);
    EXPECT_EQ(PlatformHelper::getRemoteString("throwing-key"), "");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(reported("static_getRemoteInt(Ljava/lang/String;)I"));
    EXPECT_TRUE(reported("exception"));
    putRemote(u"continue_price", u"500");
    EXPECT_EQ(PlatformHelper::getRemoteInt("continue_price"), 500);  // the bridge still works
}

TEST_F(JniHostBridgeTest, ANativeThreadIsAttachedForTheCall) {
    std::string language;
    // A JNIEnv belongs to one thread, so the fixture's env is of no use here and the bridge must
    // obtain one for this new thread. The join comes before language is read, which makes the
    // write visible.
    std::thread other([&] { language = PlatformHelper::getCurrentLanguageCode(); });
    other.join();
    EXPECT_EQ(language, "en");
    EXPECT_EQ(hostCalls().size(), 1u);
}

// The variant host: every method missing or with the wrong signature.
struct MissingCase {
    const char* name;
    std::function<bool(HostBridge&)> answersZero;  // runs the operation, true when it answered 0
    const char* reportedMethod;                    // "method(signature)"
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

// Together the rows cover float, int, double, boolean, string and void results. The lambdas take
// the bridge itself, since these calls do not go through PlatformHelper.
const MissingCase kMissing[] = {
    {"float", [](HostBridge& b) { return b.getBannerHeightInPixels(8.0f) == 0.0f; },
     "static_getBannerHeightInPixels(F)F"},
    {"int", [](HostBridge& b) { return b.getRemoteInt("continue_price") == 0; },
     "static_getRemoteInt(Ljava/lang/String;)I"},
    {"double", [](HostBridge& b) { return b.getRemoteDouble("ratio") == 0.0; },
     "static_getRemoteDouble(Ljava/lang/String;)D"},
    {"bool", [](HostBridge& b) { return !b.showInterstitial(); }, "static_showInterstitial()Z"},
    {"reward", [](HostBridge& b) { return b.claimVideoAdReward() == 0; },
     "static_claimVideoAdReward()I"},
    {"string", [](HostBridge& b) { return b.getRemoteString("modes").empty(); },
     "static_getRemoteString(Ljava/lang/String;)Ljava/lang/String;"},
    {"instance method", [](HostBridge& b) { return b.getCurrentLanguageCode().empty(); },
     "static_getCurrentLanguageCode()Ljava/lang/String;"},
    {"void",
     [](HostBridge& b) {
         // A void operation has no answer to compare, so the row returns true and is judged by the
         // report and the host's call count.
         b.cacheInterstitial();
         return true;
     },
     "static_cacheInterstitial()V"},
    {"event",
     [](HostBridge& b) {
         // Four pairs go in, but the signature looked up has seven strings: the event name plus
         // three pairs of two.
         b.logEvent("e", kFourPairs);
         return true;
     },
     "static_logEvent3(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
     "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
};

class MissingMethodTest : public JniHostBridgeTest,
                          public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingMethodTest, HasNoEffectAnswersZeroAndReportsClassMethodAndSignature) {
    // This bridge is not the one SetUp installed, yet its complaints still land in reports,
    // because the error reporter is set for the jni code as a whole and not per bridge.
    JniHostBridge bridge("vexilla/test/IncompleteHost");
    EXPECT_TRUE(GetParam().answersZero(bridge));
    EXPECT_EQ(callHostInt("vexilla/test/IncompleteHost", "callCount"), 0);
    // A failed method lookup leaves a NoSuchMethodError pending in the VM, which the bridge has to
    // clear before it returns.
    EXPECT_FALSE(env->ExceptionCheck());
    // The class name, a dot, then method and signature, as in
    // "vexilla/test/IncompleteHost.static_showInterstitial()Z".
    EXPECT_TRUE(reported(std::string("vexilla/test/IncompleteHost.") + GetParam().reportedMethod))
        << (reports.empty() ? "no report" : reports.front());
}

INSTANTIATE_TEST_SUITE_P(IncompleteHost, MissingMethodTest, testing::ValuesIn(kMissing));

TEST_F(JniHostBridgeTest, AMissingHostClassHasNoEffectAndIsReported) {
    // Constructing the bridge with an unknown class must succeed; the failure shows only in the
    // calls made through it.
    JniHostBridge bridge("vexilla/test/NoSuchHost");
    EXPECT_EQ(bridge.getRemoteInt("continue_price"), 0);
    // A second call after the first failure must be reported under its own method name too.
    bridge.backPressed();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(reported("vexilla/test/NoSuchHost.static_getRemoteInt(Ljava/lang/String;)I"));
    EXPECT_TRUE(reported("vexilla/test/NoSuchHost.static_backPressed()V"));
}

}  // namespace
