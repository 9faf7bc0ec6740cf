#pragma once

#include <string>

// The values the game takes from the host's remote configuration, each kept to its range:
// a remote integer outside its range, or absent (read as 0), gives the default.
class RemoteConfig {
  public:
    static bool isGlobalInterstitialEnabled() { return true; }
    static bool isHybridInterstitialEnabled() { return true; }
    static int getGlobalInterstitialMinimumInitValue() { return 10; }
    // Questions between two interstitials: "global_interstitial_delay" in 10..200, else 30.
    static int getGlobalInterstitialDelay();
    static int getGlobalInterstitialDelayVariance() { return 2; }
    // Bulbs to continue a lost game: "continue_price" in 50..1000, else 300.
    static int getContinuePrice();
    // Bulbs for a rewarded video: "video_reward" in 50..1000, else 290.
    static int getRewardedVideoPrize();
    // "modes" as it comes: a comma-separated order of the modes in the main menu.
    static std::string getModesOrder();
    // "promo" as it comes: the order of the promoted applications.
    static std::string getPromoOrder();

    static constexpr const char* kGlobalInterstitialDelayKey = "global_interstitial_delay";
    static constexpr const char* kContinuePriceKey = "continue_price";
    static constexpr const char* kVideoRewardKey = "video_reward";
    static constexpr const char* kModesKey = "modes";
    static constexpr const char* kPromoKey = "promo";

  private:
    static int remoteIntInRange(const char* key, int lo, int hi, int fallback);
};
