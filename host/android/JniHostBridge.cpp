/*
 * Forwards each host operation to a static Java method of hostClass_. The methods differ only in
 * method name, JNI signature and result type; all of them go through call, which hands over to
 * jni::callStatic for the lookup, the argument conversion and the error report. Name, signature
 * and C++ types have to agree with the Java side, since the compiler cannot check them against it.
 */
#include "host/android/JniHostBridge.h"

#include <utility>

#include "host/android/JniStaticCall.h"

JniHostBridge::JniHostBridge(std::string hostClass) : hostClass_(std::move(hostClass)) {}

// Result defaults to void in the declaration, so the calls below that name no type are those to
// Java methods returning nothing.
template <typename Result, typename... Args>
Result JniHostBridge::call(const char* method, const char* signature, const Args&... args) {
    return jni::callStatic<Result>(hostClass_, method, signature, args...);
}

float JniHostBridge::getBannerHeightInPixels(float argument) {
    // The signature lists the argument types in parentheses and then the result: a float in, a
    // float out. Result picks the JNI call function, so call<float> must go with a final F.
    return call<float>("static_getBannerHeightInPixels", "(F)F", argument);
}

void JniHostBridge::cacheInterstitial() { call("static_cacheInterstitial", "()V"); }

// Z is the JNI letter for boolean. False is either the host's own answer or the sign of a failed
// call; the two look alike here.
bool JniHostBridge::showInterstitial() { return call<bool>("static_showInterstitial", "()Z"); }

void JniHostBridge::cacheVideoAd() { call("static_cacheVideoAd", "()V"); }

bool JniHostBridge::isVideoAdLoaded() { return call<bool>("static_isVideoAdLoaded", "()Z"); }

bool JniHostBridge::showVideoAd() { return call<bool>("static_showVideoAd", "()Z"); }

// A failed call also gives 0.
int JniHostBridge::claimVideoAdReward() { return call<int>("static_claimVideoAdReward", "()I"); }

// The bool is turned into a jboolean by the matching hold overload, which is what Z in the
// argument list expects.
void JniHostBridge::enableAdsSound(bool on) { call("static_enableAdsSound", "(Z)V", on); }

void JniHostBridge::showEmptyBanner() { call("static_showEmptyBanner", "()V"); }

void JniHostBridge::hideBanner() { call("static_hideBanner", "()V"); }

void JniHostBridge::showBanner() { call("static_showBanner", "()V"); }

void JniHostBridge::backPressed() { call("static_backPressed", "()V"); }

int JniHostBridge::getRemoteInt(const std::string& key) {
    // Class types are written as L, the slash-separated name and a semicolon; leaving out the
    // semicolon makes the lookup fail.
    return call<int>("static_getRemoteInt", "(Ljava/lang/String;)I", key);
}

std::string JniHostBridge::getRemoteString(const std::string& key) {
    return call<std::string>("static_getRemoteString", "(Ljava/lang/String;)Ljava/lang/String;",
                             key);
}

bool JniHostBridge::getRemoteBool(const std::string& key) {
    return call<bool>("static_getRemoteBool", "(Ljava/lang/String;)Z", key);
}

double JniHostBridge::getRemoteDouble(const std::string& key) {
    // Double is supported as a result only: hold has no overload for a double argument.
    return call<double>("static_getRemoteDouble", "(Ljava/lang/String;)D", key);
}

std::string JniHostBridge::getCurrentLanguageCode() {
    return call<std::string>("static_getCurrentLanguageCode", "()Ljava/lang/String;");
}

void JniHostBridge::setScreenName(const std::string& name) {
    call("static_setScreenName", "(Ljava/lang/String;)V", name);
}

void JniHostBridge::appendScreenName(const std::string& suffix) {
    call("static_appendScreenName", "(Ljava/lang/String;)V", suffix);
}

void JniHostBridge::logEvent(const std::string& name, const std::vector<EventPair>& pairs) {
    // The event name, then a key and a value per pair.
    constexpr const char* kOneString = "(Ljava/lang/String;)V";
    // One string for the name and two per pair: 1 + 2 = 3 here, then 5 for two pairs and 7 for
    // three.
    constexpr const char* kThreeStrings =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    constexpr const char* kFiveStrings =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
        "String;)V";
    constexpr const char* kSevenStrings =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
        "String;"
        "Ljava/lang/String;Ljava/lang/String;)V";
    // Each Java method takes a fixed number of strings, so the pair count selects both the method
    // and its signature.
    switch (pairs.size()) {
        case 0:
            call("static_logEvent0", kOneString, name);
            break;
        case 1:
            call("static_logEvent1", kThreeStrings, name, pairs[0].first, pairs[0].second);
            break;
        case 2:
            call("static_logEvent2", kFiveStrings, name, pairs[0].first, pairs[0].second,
                 pairs[1].first, pairs[1].second);
            break;
        // Reached with three pairs or more, so indexes 0 to 2 exist. With five pairs, the first
        // three are sent.
        default:
            call("static_logEvent3", kSevenStrings, name, pairs[0].first, pairs[0].second,
                 pairs[1].first, pairs[1].second, pairs[2].first, pairs[2].second);
            break;
    }
}

void JniHostBridge::openLinkURL(const std::string& url, const std::string& title) {
    call("static_openLinkURL", "(Ljava/lang/String;Ljava/lang/String;)V", url, title);
}

void JniHostBridge::composeMail(const std::string& address, const std::string& subject,
                                const std::string& text) {
    // All three arguments are strings, so neither the compiler nor the signature would notice a
    // changed order.
    call("static_composeMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", address,
         subject, text);
}

void JniHostBridge::rate(const std::string& appStoreId) {
    call("static_rate", "(Ljava/lang/String;)V", appStoreId);
}

void JniHostBridge::showStore(const std::string& storeId) {
    call("static_showStore", "(Ljava/lang/String;)V", storeId);
}
