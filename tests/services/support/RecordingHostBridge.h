/*
 * Lets a test choose the answers the game gets from its host and then check which host calls were
 * made. Overridden methods append an entry to `calls` through record(); those that return
 * something read it from a public field or, for the remote values, from a map through valueOr().
 * ScopedRecordingHostBridge installs one such bridge through PlatformHelper and puts the earlier
 * one back when it is destroyed. A test therefore sets the answers before it runs the code, and
 * reads `calls` while the scoped object still lives.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/HostBridge.h"
#include "services/PlatformHelper.h"

// A host bridge for tests: records every call with its arguments in order and answers from
// values the test sets. Any test folder may use it.
class RecordingHostBridge : public HostBridge {
  public:
    // Arguments of every type are kept as text. The defaulted comparison lets a test compare a
    // whole expected list with `calls`: names, arguments and their order must all match.
    struct Call {
        std::string method;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    // The answers.
    float bannerHeight = 0;
    bool interstitialShown = false;
    bool videoLoaded = false;
    bool videoShown = false;
    int pendingRewards = 0;
    std::string languageCode = "en";
    bool store = true;
    // The desktop's rule: the main panel's first back key asks for a second one.
    bool secondBackPress = false;
    std::string platform;
    // A key absent from its map reads as 0, an empty string, false or 0.0, so a test fills in just
    // the keys it cares about.
    std::map<std::string, int> remoteInts;
    std::map<std::string, std::string> remoteStrings;
    std::map<std::string, bool> remoteBools;
    std::map<std::string, double> remoteDoubles;

    std::vector<Call> calls;

    // The calls of one method, in order.
    [[nodiscard]] std::vector<Call> callsOf(const std::string& method) const {
        // The matches are copied, so the result stays valid after clear() or further calls.
        std::vector<Call> found;
        for (const Call& call : calls) {
            if (call.method == method) found.push_back(call);
        }
        return found;
    }
    // Keeps the answers, so a test can drop the calls of its preparation and check only what
    // follows.
    void clear() { calls.clear(); }

    float getBannerHeightInPixels(float argument) override {
        // std::to_string writes six decimals, so an argument of 1.5 is recorded as "1.500000".
        record("getBannerHeightInPixels", {std::to_string(argument)});
        return bannerHeight;
    }
    void cacheInterstitial() override { record("cacheInterstitial"); }
    bool showInterstitial() override {
        record("showInterstitial");
        return interstitialShown;
    }
    void cacheVideoAd() override { record("cacheVideoAd"); }
    bool isVideoAdLoaded() override {
        record("isVideoAdLoaded");
        return videoLoaded;
    }
    bool showVideoAd() override {
        record("showVideoAd");
        return videoShown;
    }
    int claimVideoAdReward() override {
        record("claimVideoAdReward");
        // Claiming empties the field: with 2 pending, the first claim returns 2 and the next
        // returns 0 until a test sets it again.
        int rewards = pendingRewards;
        pendingRewards = 0;
        return rewards;
    }
    void enableAdsSound(bool on) override { record("enableAdsSound", {on ? "true" : "false"}); }
    void showEmptyBanner() override { record("showEmptyBanner"); }
    void hideBanner() override { record("hideBanner"); }
    void showBanner() override { record("showBanner"); }
    void backPressed() override { record("backPressed"); }

    int getRemoteInt(const std::string& key) override {
        record("getRemoteInt", {key});
        return valueOr(remoteInts, key, 0);
    }
    std::string getRemoteString(const std::string& key) override {
        record("getRemoteString", {key});
        return valueOr(remoteStrings, key, std::string());
    }
    bool getRemoteBool(const std::string& key) override {
        record("getRemoteBool", {key});
        return valueOr(remoteBools, key, false);
    }
    double getRemoteDouble(const std::string& key) override {
        record("getRemoteDouble", {key});
        return valueOr(remoteDoubles, key, 0.0);
    }
    std::string getCurrentLanguageCode() override {
        record("getCurrentLanguageCode");
        return languageCode;
    }

    void setScreenName(const std::string& name) override { record("setScreenName", {name}); }
    void appendScreenName(const std::string& suffix) override {
        record("appendScreenName", {suffix});
    }
    void logEvent(const std::string& name, const std::vector<EventPair>& pairs) override {
        std::vector<std::string> args{name};
        // The pairs are flattened behind the name in their given order: event "e" with (a, 1) and
        // (b, 2) is recorded as e, a, 1, b, 2.
        for (const auto& [key, value] : pairs) args.insert(args.end(), {key, value});
        record("logEvent", std::move(args));
    }

    void openLinkURL(const std::string& url, const std::string& title) override {
        record("openLinkURL", {url, title});
    }
    void composeMail(const std::string& address, const std::string& subject,
                     const std::string& text) override {
        record("composeMail", {address, subject, text});
    }
    void rate(const std::string& appStoreId) override { record("rate", {appStoreId}); }
    void showStore(const std::string& storeId) override { record("showStore", {storeId}); }
    // This query and the two after it leave no entry in `calls`, so a test that compares the whole
    // list need not count them.
    bool hasStore() override { return store; }
    bool wantsSecondBackPress() override { return secondBackPress; }
    std::string platformName() override { return platform; }

  private:
    void record(std::string method, std::vector<std::string> args = {}) {
        calls.push_back({std::move(method), std::move(args)});
    }
    // The return type is that of the fallback, which is why the string getter passes std::string()
    // and not a literal. Using find() keeps a lookup from adding the key to the map.
    template <typename Map, typename Value>
    static Value valueOr(const Map& map, const std::string& key, Value fallback) {
        auto found = map.find(key);
        return found == map.end() ? fallback : found->second;
    }
};

// Installs a fresh recording bridge for the lifetime of a test and restores the previous one.
class ScopedRecordingHostBridge {
  public:
    // Members are initialised in the order they are declared, so `bridge_` must stay declared
    // before `previous_`: the bridge has to exist when it is handed to setHostBridge.
    ScopedRecordingHostBridge()
        : bridge_(std::make_shared<RecordingHostBridge>()),
          previous_(PlatformHelper::setHostBridge(bridge_)) {}
    ~ScopedRecordingHostBridge() { PlatformHelper::setHostBridge(previous_); }
    // A copy would restore the previous bridge a second time, when the first may already have
    // ended.
    ScopedRecordingHostBridge(const ScopedRecordingHostBridge&) = delete;
    ScopedRecordingHostBridge& operator=(const ScopedRecordingHostBridge&) = delete;

    RecordingHostBridge* operator->() const { return bridge_.get(); }
    RecordingHostBridge& operator*() const { return *bridge_; }

  private:
    std::shared_ptr<RecordingHostBridge> bridge_;
    std::shared_ptr<HostBridge> previous_;
};
