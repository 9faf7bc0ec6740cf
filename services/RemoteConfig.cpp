/*
 * Fetches tuning numbers and orderings from the host through `PlatformHelper` on each call and
 * keeps no copy.
 */
#include "services/RemoteConfig.h"

#include "services/PlatformHelper.h"

// Both bounds are inclusive: a continue price of 1000 stands, 1001 gives 300. `lo` must stay above
// 0, or an absent value, read as 0, would pass as real.
int RemoteConfig::remoteIntInRange(const char* key, int lo, int hi, int fallback) {
    const int value = PlatformHelper::getRemoteInt(key);
    return value >= lo && value <= hi ? value : fallback;
}

int RemoteConfig::getGlobalInterstitialDelay() {
    return remoteIntInRange(kGlobalInterstitialDelayKey, 10, 200, 30);
}

int RemoteConfig::getContinuePrice() { return remoteIntInRange(kContinuePriceKey, 50, 1000, 300); }

int RemoteConfig::getRewardedVideoPrize() {
    return remoteIntInRange(kVideoRewardKey, 50, 1000, 290);
}

std::string RemoteConfig::getModesOrder() { return PlatformHelper::getRemoteString(kModesKey); }

std::string RemoteConfig::getPromoOrder() { return PlatformHelper::getRemoteString(kPromoKey); }
