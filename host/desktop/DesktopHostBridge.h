#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Variant.h"
#include "host/desktop/DemoAdScene.h"
#include "services/HostBridge.h"

namespace vexilla {

// The host bridge of the desktop program. The device language comes from the environment,
// remote values from an optional JSON file, analytics go as JSON lines to a log in the data
// folder, links and mail open with xdg-open (started without a shell), and there is no
// advertising unless demo ads are asked for. The back key on the main panel quits.
class DesktopHostBridge : public HostBridge {
  public:
    // Starts an external program from its argument vector; false when it could not start.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    struct Options {
        // The device language; empty: from LC_ALL, LC_MESSAGES or LANG.
        std::string language;
        // A JSON object of remote values; empty: none.
        std::string remoteConfigPath;
        // Simulated interstitials and rewarded videos: full-screen panels that close themselves,
        // always available and always watched to the end.
        bool demoAds = false;
        // Where analytics lines go; empty: "analytics.jsonl" in the user's state folder.
        std::string analyticsLogPath;
        // What the back key on the main panel does; empty: the stage ends.
        std::function<void()> quit;
        // Empty: posix_spawnp from the PATH, the child reaped in the background.
        Launcher launcher;
    };

    explicit DesktopHostBridge(Options options);

    // A remote configuration file larger than this is refused (it holds a few short values).
    static constexpr std::uintmax_t kMaxRemoteConfigBytes = 1024 * 1024;
    // The analytics log's size before it becomes the one older generation kept (NAME.1).
    static constexpr std::uintmax_t kMaxAnalyticsLogBytes = 1024 * 1024;

    // "pt_BR.UTF-8" → "pt-BR"; "C", "POSIX" and "" → "".
    static std::string languageCodeFromLocale(const std::string& locale);
    // The language of the environment: the first set of LC_ALL, LC_MESSAGES, LANG.
    static std::string languageFromEnvironment();
    // Every byte but the unreserved ones (and those in `keep`) as %XX.
    static std::string percentEncode(const std::string& text, const std::string& keep = "");
    // The mailto: address of a mail, every part encoded.
    static std::string mailtoAddress(const std::string& address, const std::string& subject,
                                     const std::string& text);
    // Starts `argv` without a shell; the child is reaped in the background.
    static bool spawnDetached(const std::vector<std::string>& argv);

    [[nodiscard]] const eng::VariantMap& remoteValues() const { return remoteValues_; }
    [[nodiscard]] const std::string& analyticsLogPath() const { return analyticsLogPath_; }
    [[nodiscard]] const std::string& screenName() const { return screenName_; }
    [[nodiscard]] bool adsSoundEnabled() const { return adsSound_; }

    float getBannerHeightInPixels(float argument) override;
    void cacheInterstitial() override;
    bool showInterstitial() override;
    void cacheVideoAd() override;
    bool isVideoAdLoaded() override;
    bool showVideoAd() override;
    int claimVideoAdReward() override;
    void enableAdsSound(bool on) override;
    void showEmptyBanner() override {}
    void hideBanner() override {}
    void showBanner() override {}
    void backPressed() override;
    bool wantsSecondBackPress() override { return true; }

    int getRemoteInt(const std::string& key) override;
    std::string getRemoteString(const std::string& key) override;
    bool getRemoteBool(const std::string& key) override;
    double getRemoteDouble(const std::string& key) override;

    std::string getCurrentLanguageCode() override { return language_; }

    void setScreenName(const std::string& name) override;
    void appendScreenName(const std::string& suffix) override;
    void logEvent(const std::string& name, const std::vector<EventPair>& pairs) override;

    void openLinkURL(const std::string& url, const std::string& title) override;
    void composeMail(const std::string& address, const std::string& subject,
                     const std::string& text) override;
    void rate(const std::string& appStoreId) override;
    void showStore(const std::string& storeId) override;
    // No store: the main menu offers the feedback mail instead of rating.
    bool hasStore() override { return false; }
    std::string platformName() override { return "linux"; }

  private:
    void loadRemoteValues(const std::string& path);
    void appendAnalyticsLine(const std::string& jsonObject);
    bool writeAnalyticsLine(const std::string& line, std::string& error);
    void open(const std::string& address);
    bool showDemoAd(DemoAdScene::Kind kind);

    // Shared with the panel on screen, which may close after the bridge has gone.
    struct DemoAdState {
        bool showing = false;
        int rewards = 0;
    };

    std::string language_;
    eng::VariantMap remoteValues_;
    bool demoAds_;
    std::string analyticsLogPath_;
    bool analyticsLogFailed_ = false;
    std::function<void()> quit_;
    Launcher launcher_;
    std::string screenName_;
    bool adsSound_ = true;
    std::shared_ptr<DemoAdState> ads_ = std::make_shared<DemoAdState>();
};

}  // namespace vexilla
