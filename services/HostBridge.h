#pragma once

#include <string>
#include <utility>
#include <vector>

// One (key, value) parameter of an analytics event.
using EventPair = std::pair<std::string, std::string>;

// What the game asks of the application that hosts it: advertising, analytics, remote values,
// links, mail, the store page and the device language. One operation per host method; the
// desktop program, the phone's JNI layer and the tests' recording fake implement it.
// Everything is called on the engine's main thread.
class HostBridge {
  public:
    HostBridge() = default;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;
    virtual ~HostBridge() = default;

    // Advertising.
    virtual float getBannerHeightInPixels(float argument) = 0;
    virtual void cacheInterstitial() = 0;
    virtual bool showInterstitial() = 0;
    virtual void cacheVideoAd() = 0;
    virtual bool isVideoAdLoaded() = 0;
    virtual bool showVideoAd() = 0;
    // Rewards earned since the previous call.
    virtual int claimVideoAdReward() = 0;
    virtual void enableAdsSound(bool on) = 0;
    virtual void showEmptyBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void showBanner() = 0;

    // The back key on the main panel: the host decides (the desktop closes the program).
    virtual void backPressed() = 0;
    // Whether the game asks for a second back key on the main panel before calling
    // backPressed (the desktop, where Escape is easily pressed by mistake); a phone's host keeps
    // its own back-key rule.
    virtual bool wantsSecondBackPress() { return false; }

    // Remote configuration; absent keys read as 0, "", false, 0.0.
    virtual int getRemoteInt(const std::string& key) = 0;
    virtual std::string getRemoteString(const std::string& key) = 0;
    virtual bool getRemoteBool(const std::string& key) = 0;
    virtual double getRemoteDouble(const std::string& key) = 0;

    // The device language, such as "en" or "pt-BR".
    virtual std::string getCurrentLanguageCode() = 0;

    // Analytics. `logEvent` receives at most three pairs.
    virtual void setScreenName(const std::string& name) = 0;
    virtual void appendScreenName(const std::string& suffix) = 0;
    virtual void logEvent(const std::string& name, const std::vector<EventPair>& pairs) = 0;

    // Links, mail and store pages.
    virtual void openLinkURL(const std::string& url, const std::string& title) = 0;
    virtual void composeMail(const std::string& address, const std::string& subject,
                             const std::string& text) = 0;
    virtual void rate(const std::string& appStoreId) = 0;
    virtual void showStore(const std::string& storeId) = 0;
    // Whether the platform has a store page where the game can be rated.
    virtual bool hasStore() { return true; }
    // The platform's name in the feedback mail's string-table key ("email-subject-<name>");
    // "" for the plain subject.
    virtual std::string platformName() { return ""; }
};
