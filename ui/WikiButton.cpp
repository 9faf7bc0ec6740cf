#include "ui/WikiButton.h"

#include "quiz/DataEntry.h"
#include "services/HostSettings.h"
#include "services/Localization.h"
#include "ui/Settings.h"

namespace {

constexpr const char* kWikiField = "wiki";
constexpr const char* kWikiSuffix = "-wiki";

// A localized name may carry rich-text markup ("{…}" groups, "|" as a line break); a title is
// plain text on one line.
std::string plainTitle(const std::string& text) {
    std::string title;
    title.reserve(text.size());
    for (char c : text) {
        if (c == '{' || c == '}') continue;
        title.push_back(c == '|' ? ' ' : c);
    }
    return title;
}

}  // namespace

std::optional<std::string> WikiButton::articleTitle(const DataEntry* entry) {
    if (!entry) return std::nullopt;
    const std::string& key = entry->valueWithKey(kWikiField);
    if (key.empty()) return std::nullopt;
    const Localization* localization = Localization::getInstance();
    const std::string wikiKey = key + kWikiSuffix;
    if (localization->isLocalized(wikiKey)) return localization->localize(wikiKey);
    if (localization->isLocalized(key)) return plainTitle(localization->localize(key));
    return std::nullopt;
}

std::string WikiButton::articleBaseAddress() {
    const Localization* localization = Localization::getInstance();
    // Before any language is chosen the default one stands in, so the address always has a host.
    std::string language = localization->getCurrentLanguage();
    if (language.empty()) language = localization->getDefaultLanguage();
    if (language.empty()) language = "en";
    return "https://" + language + "." + host_settings::kEncyclopediaMobileHost + "/wiki/";
}

WikiButton* WikiButton::create(const DataEntry* entry) {
    const std::optional<std::string> title = articleTitle(entry);
    if (!title) return nullptr;
    const LabelConfig& config = Settings::settings()->getLabelCfg(kLabelConfig);
    return eng::createAutoreleased(new WikiButton, [&](WikiButton* button) {
        return button->initWithText(kText, articleBaseAddress(), *title, config, kPicture);
    });
}
