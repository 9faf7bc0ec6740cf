#pragma once

#include <string>
#include <vector>

#include "services/HostBridge.h"
#include "services/HostSettings.h"

// The bridge to the phone's Java host: every operation calls a static method of the host
// activity class by the name and JNI signature agreed with the host application. A method the
// host lacks is reported and the call has no effect (0, false, 0.0 or "" comes back). Main
// thread only, like every host call; the thread must be attached to the VM or attachable.
class JniHostBridge : public HostBridge {
  public:
    // `hostClass`: the slash-separated name of the class declaring the static methods.
    explicit JniHostBridge(std::string hostClass = host_settings::kHostActivityClass);

    [[nodiscard]] const std::string& hostClass() const { return hostClass_; }

    float getBannerHeightInPixels(float argument) override;
    void cacheInterstitial() override;
    bool showInterstitial() override;
    void cacheVideoAd() override;
    bool isVideoAdLoaded() override;
    bool showVideoAd() override;
    int claimVideoAdReward() override;
    void enableAdsSound(bool on) override;
    void showEmptyBanner() override;
    void hideBanner() override;
    void showBanner() override;

    void backPressed() override;

    int getRemoteInt(const std::string& key) override;
    std::string getRemoteString(const std::string& key) override;
    bool getRemoteBool(const std::string& key) override;
    double getRemoteDouble(const std::string& key) override;

    std::string getCurrentLanguageCode() override;

    void setScreenName(const std::string& name) override;
    void appendScreenName(const std::string& suffix) override;
    // Up to three pairs go to "static_logEvent0" ... "static_logEvent3"; further pairs are
    // dropped.
    void logEvent(const std::string& name, const std::vector<EventPair>& pairs) override;

    void openLinkURL(const std::string& url, const std::string& title) override;
    void composeMail(const std::string& address, const std::string& subject,
                     const std::string& text) override;
    void rate(const std::string& appStoreId) override;
    std::string platformName() override { return "android"; }
    void showStore(const std::string& storeId) override;

  private:
    template <typename Result = void, typename... Args>
    Result call(const char* method, const char* signature, const Args&... args);

    std::string hostClass_;
};
