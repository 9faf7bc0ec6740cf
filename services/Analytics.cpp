/*
 * Sends each analytics event with the caller's key and the interface language, which is read at
 * the moment of the call.
 */
#include "services/Analytics.h"

#include "services/Localization.h"
#include "services/PlatformHelper.h"

namespace {

void logWithLanguage(const char* event, const std::string& contentType) {
    PlatformHelper::logEvent(
        event, {{Analytics::kContentTypeKey, contentType},
                {Analytics::kItemIdKey, Localization::getInstance()->getCurrentLanguage()}});
}

}  // namespace

void Analytics::logLevelCompleteEvent(const std::string& name) {
    logWithLanguage(kLevelCompleteEvent, name);
}

void Analytics::logAppSelectedEvent(const std::string& key, int position) {
    logWithLanguage(kAppSelectedEvent, key);
    // Position 3 adds a bare "promo_3" event after the first; 0 or a negative position adds none.
    if (position > 0) PlatformHelper::logEvent("promo_" + std::to_string(position));
}
