/*
 * Passes the game's requests to a single installed HostBridge and supplies a neutral answer when
 * there is none. The shared pointer in installedBridge() is the only changing state kept here;
 * setHostBridge swaps it and the two callHost templates read it afresh for each call, so a newly
 * installed bridge takes effect with the next one. Many operations are a one-line forward. Others
 * add something first: logEvent trims its pairs, the mail functions choose address and texts, and
 * rate and showStore need a store id and stop when it is empty.
 */
#include "services/PlatformHelper.h"

#include <map>
#include <utility>

#include "services/HostSettings.h"
#include "services/Localization.h"

namespace {

std::shared_ptr<HostBridge>& installedBridge() {
    static std::shared_ptr<HostBridge> bridge;
    return bridge;
}

// Calls `operation` on the installed bridge, or answers `fallback` when there is none.
template <typename Result, typename Operation>
Result callHost(Result fallback, Operation&& operation) {
    // The pointer is borrowed, so something must own the bridge until operation returns, even if
    // operation installs another one; setHostBridge hands the old one back, which lets its caller
    // keep it alive.
    HostBridge* bridge = installedBridge().get();
    // Result is deduced from fallback and must be the type to return: std::string() works where a
    // bare "" would deduce a character pointer.
    return bridge ? operation(*bridge) : fallback;
}

template <typename Operation>
void callHost(Operation&& operation) {
    if (HostBridge* bridge = installedBridge().get()) operation(*bridge);
}

// The store ids of the maker's applications by key, built on first use. This product promotes
// no other application, so the game's own entry is the only one.
const std::map<std::string, std::string>& storeIds() {
    static const std::map<std::string, std::string> ids = [] {
        std::map<std::string, std::string> table;
        // Tests the first character, so an empty id makes no entry and storeIdForKey answers as
        // for an unknown key.
        if (*host_settings::kAppStoreId) table[host_settings::kAppKey] = host_settings::kAppStoreId;
        return table;
    }();
    return ids;
}

}  // namespace

std::shared_ptr<HostBridge> PlatformHelper::setHostBridge(std::shared_ptr<HostBridge> bridge) {
    return std::exchange(installedBridge(), std::move(bridge));
}

// Null when no bridge is installed; the pointer carries no ownership and should not be kept past a
// change of bridge.
HostBridge* PlatformHelper::getHostBridge() { return installedBridge().get(); }

float PlatformHelper::getBannerHeightInPixels(float argument) {
    return callHost(0.0f, [&](HostBridge& b) { return b.getBannerHeightInPixels(argument); });
}

void PlatformHelper::cacheInterstitial() {
    callHost([](HostBridge& b) { b.cacheInterstitial(); });
}

bool PlatformHelper::showInterstitial() {
    return callHost(false, [](HostBridge& b) { return b.showInterstitial(); });
}

void PlatformHelper::cacheVideoAd() {
    callHost([](HostBridge& b) { b.cacheVideoAd(); });
}

bool PlatformHelper::isVideoAdLoaded() {
    return callHost(false, [](HostBridge& b) { return b.isVideoAdLoaded(); });
}

bool PlatformHelper::showVideoAd() {
    return callHost(false, [](HostBridge& b) { return b.showVideoAd(); });
}

int PlatformHelper::claimVideoAdReward() {
    return callHost(0, [](HostBridge& b) { return b.claimVideoAdReward(); });
}

void PlatformHelper::enableAdsSound(bool on) {
    callHost([&](HostBridge& b) { b.enableAdsSound(on); });
}

void PlatformHelper::showEmptyBanner() {
    callHost([](HostBridge& b) { b.showEmptyBanner(); });
}

void PlatformHelper::hideBanner() {
    callHost([](HostBridge& b) { b.hideBanner(); });
}

void PlatformHelper::showBanner() {
    callHost([](HostBridge& b) { b.showBanner(); });
}

void PlatformHelper::backPressed() {
    callHost([](HostBridge& b) { b.backPressed(); });
}

bool PlatformHelper::wantsSecondBackPress() {
    return callHost(false, [](HostBridge& b) { return b.wantsSecondBackPress(); });
}

// A stored 0 and the 0 given without a host look the same to the caller, so a setting where 0 has
// a meaning of its own cannot rely on this answer alone.
int PlatformHelper::getRemoteInt(const std::string& key) {
    return callHost(0, [&](HostBridge& b) { return b.getRemoteInt(key); });
}

std::string PlatformHelper::getRemoteString(const std::string& key) {
    return callHost(std::string(), [&](HostBridge& b) { return b.getRemoteString(key); });
}

bool PlatformHelper::getRemoteBool(const std::string& key) {
    return callHost(false, [&](HostBridge& b) { return b.getRemoteBool(key); });
}

double PlatformHelper::getRemoteDouble(const std::string& key) {
    return callHost(0.0, [&](HostBridge& b) { return b.getRemoteDouble(key); });
}

std::string PlatformHelper::getCurrentLanguageCode() {
    return callHost(std::string(), [](HostBridge& b) { return b.getCurrentLanguageCode(); });
}

void PlatformHelper::setScreenForStats(const std::string& name) {
    callHost([&](HostBridge& b) { b.setScreenName(name); });
}

void PlatformHelper::appendScreenForStats(const std::string& suffix) {
    callHost([&](HostBridge& b) { b.appendScreenName(suffix); });
}

void PlatformHelper::logEvent(const std::string& name, const std::vector<EventPair>& pairs) {
    if (pairs.size() <= kMaxEventPairs) {
        callHost([&](HostBridge& b) { b.logEvent(name, pairs); });
        return;
    }
    // Reached only with more than kMaxEventPairs pairs, so begin() + kMaxEventPairs is inside the
    // vector. Of five pairs the first three are sent, in their order, so the ones that matter
    // belong in front.
    const std::vector<EventPair> firstPairs(pairs.begin(), pairs.begin() + kMaxEventPairs);
    callHost([&](HostBridge& b) { b.logEvent(name, firstPairs); });
}

void PlatformHelper::openURL(const std::string& url, const std::string& title) {
    callHost([&](HostBridge& b) { b.openLinkURL(url, title); });
}

void PlatformHelper::composeMail(const std::string& subject, const std::string& text) {
    callHost(
        [&](HostBridge& b) { b.composeMail(host_settings::kAuthorContactAddress, subject, text); });
}

void PlatformHelper::composeFeedbackMail() {
    Localization* texts = Localization::getInstance();
    const std::string platform =
        callHost(std::string(), [](HostBridge& b) { return b.platformName(); });
    const std::string platformSubject = "email-subject-" + platform;
    // localize gives back the key itself when it has no text, so without this check a platform
    // with no subject of its own would put the raw key in the mail. A platform named x looks for
    // email-subject-x and otherwise uses email-subject.
    const bool named = !platform.empty() && texts->isLocalized(platformSubject);
    composeMail(texts->localize(named ? platformSubject : "email-subject"),
                texts->localize("email-text"));
}

bool PlatformHelper::hasStore() {
    return callHost(false, [](HostBridge& b) { return b.hasStore(); });
}

void PlatformHelper::rate() {
    const std::string id = host_settings::kAppStoreId;
    if (id.empty()) return;
    callHost([&](HostBridge& b) { b.rate(id); });
}

void PlatformHelper::showStore(const std::string& key) {
    const std::string id = storeIdForKey(key);
    if (id.empty()) return;
    callHost([&](HostBridge& b) { b.showStore(id); });
}

std::string PlatformHelper::storeIdForKey(const std::string& key) {
    const auto& ids = storeIds();
    auto found = ids.find(key);
    return found == ids.end() ? std::string() : found->second;
}
