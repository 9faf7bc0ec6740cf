#pragma once

#include <string>

// The game's two analytics events, sent through the host.
class Analytics {
  public:
    // A finished mode: "select_content" with the mode's name and the interface language.
    static void logLevelCompleteEvent(const std::string& name);
    // A chosen application (the rate button, a promoted application): "share" with its key
    // and the interface language, then "promo_<position>" when the position is above 0.
    static void logAppSelectedEvent(const std::string& key, int position);

    static constexpr const char* kLevelCompleteEvent = "select_content";
    static constexpr const char* kAppSelectedEvent = "share";
    static constexpr const char* kContentTypeKey = "content_type";
    static constexpr const char* kItemIdKey = "item_id";
};
