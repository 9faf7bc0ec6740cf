#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/HostBridge.h"

// The one place where the game calls its host application. Every operation forwards to the
// installed `HostBridge`; with none installed a call has no effect and answers 0, false, 0.0
// or "". The operations that the phone host does not offer do nothing on every platform.
// Main thread only.
class PlatformHelper {
  public:
    // Installs the bridge the operations go to (null uninstalls it); returns the previous one.
    static std::shared_ptr<HostBridge> setHostBridge(std::shared_ptr<HostBridge> bridge);
    static HostBridge* getHostBridge();

    // Advertising.
    static float getBannerHeightInPixels(float argument);
    static void cacheInterstitial();
    static bool showInterstitial();
    static void cacheVideoAd();
    static bool isVideoAdLoaded();
    static bool showVideoAd();
    static int claimVideoAdReward();
    static void enableAdsSound(bool on);
    static void showEmptyBanner();
    static void hideBanner();
    static void showBanner();

    static void backPressed();
    static bool wantsSecondBackPress();

    // Remote values, absent ones as 0, "", false, 0.0.
    static int getRemoteInt(const std::string& key);
    static std::string getRemoteString(const std::string& key);
    static bool getRemoteBool(const std::string& key);
    static double getRemoteDouble(const std::string& key);

    static std::string getCurrentLanguageCode();

    // Analytics: the screen name, a suffix to it, and events with at most three pairs (further
    // pairs are dropped).
    static void setScreenForStats(const std::string& name);
    static void appendScreenForStats(const std::string& suffix);
    static void logEvent(const std::string& name, const std::vector<EventPair>& pairs = {});

    // Asks the host to open `url` followed by the article `title`.
    static void openURL(const std::string& url, const std::string& title);
    // Opens a mail to the author's contact address.
    static void composeMail(const std::string& subject, const std::string& text);
    // The feedback mail to the author, its subject naming the platform when the string table
    // has one for it.
    static void composeFeedbackMail();
    // Opens this game's store page; nothing when its store id is empty.
    static void rate();
    // Whether there is a store page to rate the game on (false without a host).
    static bool hasStore();
    // Opens the store page of a promoted application; nothing when `key` has no store id.
    static void showStore(const std::string& key);
    // The store id of a promoted application's key, "" when unknown.
    static std::string storeIdForKey(const std::string& key);

    // Offered by other hosts and empty here.
    static void configureAudio() {}
    static float getStatusBarHeightInPixels() { return 0; }
    static float getBottomSafeAreaHeightInPixels() { return 0; }
    static void initFirebase() {}
    static void initAds(bool /*testMode*/) {}
    static void initGameCenter() {}
    static void reportScore(long /*score*/, const std::string& /*board*/) {}
    static void showLeaderboard(const std::string& /*board*/) {}
    static int createActivityIndicator(float /*x*/, float /*y*/) { return 0; }
    static void removeActivityIndicator(int /*id*/) {}
    static void removeAllActivityIndicators() {}

    static constexpr std::size_t kMaxEventPairs = 3;
};
