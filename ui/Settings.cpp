#include "ui/Settings.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRasterizer.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveRequests.h"
#include "quiz/Player.h"
#include "services/Localization.h"
#include "services/PlatformHelper.h"
#include "services/SoundEngine.h"
#include "ui/ScreenInfo.h"

namespace {

constexpr float kBaseLabelSizes[6] = {10, 12, 20, 23, 64, 16};
constexpr int kNumberedConfigs = 5;
constexpr int kDefaultSizeIndex = 5;
// Below a thousandth of a point a product of the text size is taken as the whole number it is.
constexpr float kSizeRounding = 0.001f;

// The clamps of the safe-area heights, as fractions of the visible height.
constexpr float kMinStatusBarBottom = 0.9f;
constexpr float kMinBannerTop = 0.10f;
constexpr float kMaxBannerTop = 0.13f;
constexpr float kNoBannerFoot = 0.02f;
// The argument the banner height is asked with.
constexpr float kBannerHeightArgument = 8.0f;

constexpr const char* kLocalizationFolder = "localization/";
constexpr const char* kBaseTableSuffix = ".strings";
constexpr const char* kVariantTableSuffix = "-var.strings";

std::vector<std::string> splitAtDashes(const std::string& code) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= code.size()) {
        auto dash = code.find('-', start);
        if (dash == std::string::npos) dash = code.size();
        if (dash > start) parts.push_back(code.substr(start, dash - start));
        start = dash + 1;
    }
    return parts;
}

// The longest prefix of `code`'s dash-separated parts that has a table ("no" standing for
// "nb"), or `code` itself when none has.
std::string nearestLanguage(const std::string& code, const Localization& localization) {
    std::vector<std::string> parts = splitAtDashes(code);
    if (parts.empty()) return {};
    if (parts.front() == "no") parts.front() = "nb";
    std::string nearest = code;
    std::string prefix;
    for (const std::string& part : parts) {
        prefix += prefix.empty() ? part : "-" + part;
        if (localization.containsLanguageCode(prefix)) nearest = prefix;
    }
    return nearest;
}

}  // namespace

Settings* Settings::settings() {
    static Settings* instance = new Settings();  // lives until the process ends
    return instance;
}

Settings::Settings() : sound(IntValue::create(0)) { setupInit(); }

void Settings::setupInit() {
    fontName = "Futura";
    textColor = {0, 0, 0};
    accentColor = {0, 0, 255};
    std::copy(std::begin(kBaseLabelSizes), std::end(kBaseLabelSizes), std::begin(labelSizes));
    backgroundColor = {250, 250, 250, 255};
    backgroundImage = "background.jpg";
    buttonColor = {150, 150, 150};
}

void Settings::setup(eng::Size designSize) {
    load();
    PlatformHelper::initFirebase();
    PlatformHelper::initAds(false);
    setupScreenAndSearchPaths(designSize);
    setupLocalization();
    setupPromo();
    setupSound();
}

const eng::SavedShape::KeyKinds& Settings::storedKeyKinds() {
    using Kind = eng::SavedShape::Kind;
    static const eng::SavedShape::KeyKinds kinds{
        {kLanguageKey, Kind::Text},
        {kLanguageChangedKey, Kind::Flag},
        {kSoundKey, Kind::Number},
        {kColoursKey, Kind::Number},
        {kReducedMotionKey, Kind::Flag},
        {kTextSizeKey, Kind::Number},
        {Player::kGlobalCounterKey, Kind::Number},
        {Player::kInterstitialCounterKey, Kind::Number},
    };
    return kinds;
}

void Settings::load() {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    // A value of another kind is kept aside with the file and reads as its default.
    store.expectKinds(storedKeyKinds());
    language = store.getStringForKey(kLanguageKey, "");
    languageChanged = store.getBoolForKey(kLanguageChangedKey, false);
    // Until the player chooses, the device's language wins at every launch.
    if (language.empty() || !languageChanged) language = PlatformHelper::getCurrentLanguageCode();
    sound->setValue(store.getIntegerForKey(kSoundKey, 1));
    colours = palette::fromStored(store.getIntegerForKey(kColoursKey, 0));
    reducedMotion = store.getBoolForKey(kReducedMotionKey, false);
    setTextSize(text_size::fromStored(store.getIntegerForKey(kTextSizeKey, 0)));
}

void Settings::save() const {
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setStringForKey(kLanguageKey, language);
    store.setBoolForKey(kLanguageChangedKey, languageChanged);
    store.setIntegerForKey(kSoundKey, sound->getValue());
    store.setIntegerForKey(kColoursKey, static_cast<int>(colours));
    store.setBoolForKey(kReducedMotionKey, reducedMotion);
    store.setIntegerForKey(kTextSizeKey, static_cast<int>(textSize));
}

// The shipped fonts, and the aliases that make the interface font name resolve to them.
void Settings::addGameFonts() {
    eng::TextRasterizer* text = eng::Stage::instance().getTextRasterizer();
    const std::string fontConfig = eng::Files::instance().fullPathForFilename("fonts/fonts.conf");
    if (text && !fontConfig.empty()) text->addApplicationFonts(fontConfig);
}

void Settings::setupScreenAndSearchPaths(eng::Size designSize) {
    eng::Stage& stage = eng::Stage::instance();
    const eng::Size framePixels = stage.getFrameSize();
    const bool designGiven = designSize.width > 0 && designSize.height > 0;
    const ScreenInfo info = selectScreenInfo(designGiven ? designSize : framePixels);

    eng::Files::instance().setSearchPaths(searchPathsForResourceClass(info.resourceClass));
    addGameFonts();
    stage.setContentScaleFactor(1);
    stage.setDesignResolutionSize(info.width, info.height, eng::ResolutionPolicy::ShowAll);
    setupLabelCfgs(info.labelScale);

    const float bannerPixels = PlatformHelper::getBannerHeightInPixels(kBannerHeightArgument);
    const SafeArea area = computeSafeArea(
        framePixels.height, info.height, stage.getFrameScale(), stage.getVisibleSize().height,
        PlatformHelper::getStatusBarHeightInPixels(), bannerPixels);
    statusBarBottom = area.statusBarBottom;
    bannerTop = area.bannerTop;
    hasBanner = bannerPixels > 0;
}

void Settings::setupLabelCfgs(float labelScale) {
    // Scaling twice would shrink every label's room on screen twice over: the screen's sizes
    // are fixed once at launch.
    if (!labelConfigs.empty()) return;
    for (int i = 0; i <= kNumberedConfigs; ++i)
        screenLabelSizes[i] = std::floor(labelSizes[i] * labelScale);
    buildLabelCfgs();
}

void Settings::setTextSize(TextSize size) {
    textSize = size;
    if (!labelConfigs.empty()) buildLabelCfgs();
}

void Settings::buildLabelCfgs() {
    // The screen's sizes are whole points; the margin keeps 20 × 1.3 from rounding down to 25.
    const float factor = text_size::factor(textSize);
    for (int i = 0; i <= kNumberedConfigs; ++i)
        labelSizes[i] = std::floor(screenLabelSizes[i] * factor + kSizeRounding);
    defaultLabelConfig = LabelConfig(fontName, labelSizes[kDefaultSizeIndex], textColor);
    labelConfigs.resize(kNumberedConfigs);
    for (int i = 0; i < kNumberedConfigs; ++i)
        labelConfigs[static_cast<std::size_t>(i)] = LabelConfig(fontName, labelSizes[i], textColor);
}

const LabelConfig& Settings::getLabelCfg(int n) const {
    if (n >= 1 && n <= static_cast<int>(labelConfigs.size())) return labelConfigs[n - 1];
    return defaultLabelConfig;
}

Settings::SafeArea Settings::computeSafeArea(float frameHeight, float designHeight, float scale,
                                             float visibleHeight, float statusBarPixels,
                                             float bannerPixels) {
    if (!(scale > 0)) scale = 1;  // no window yet: pixels and points coincide
    const float margin = (frameHeight - designHeight * scale) / 2;

    SafeArea area{};
    const float statusBar = (frameHeight - statusBarPixels - margin) / scale;
    area.statusBarBottom = statusBar > visibleHeight
                               ? visibleHeight
                               : std::fmax(statusBar, kMinStatusBarBottom * visibleHeight);

    const float banner = (bannerPixels - margin) / scale;
    if (!(bannerPixels > 0)) {
        // No banner (the desktop): the screens reach down to a narrow foot instead.
        area.bannerTop = kNoBannerFoot * visibleHeight;
    } else if (banner < kMinBannerTop * visibleHeight) {
        area.bannerTop = kMinBannerTop * visibleHeight;
    } else if (banner > kMaxBannerTop * visibleHeight) {
        area.bannerTop = kMaxBannerTop * visibleHeight;
    } else {
        area.bannerTop = banner;
    }
    return area;
}

const std::vector<std::string>& Settings::languageCodes() {
    // The only list of the interface languages: the content pipeline (tools/content) reads the
    // codes between the two marker lines, and the content tests check the shipped files
    // against this function.
    static const std::vector<std::string> codes{
        // interface-languages-begin
        "en", "de", "fr", "es", "it", "nl", "pt", "ru", "sv", "da", "nb", "fi",
        "el", "pl", "cs", "sk", "hu", "ro", "uk", "tr", "ja", "zh", "ko",
        // interface-languages-end
    };
    return codes;
}

void Settings::setupLocalization() {
    Localization* localization = Localization::getInstance();
    for (const std::string& code : languageCodes()) {
        localization->loadLocale(code, kLocalizationFolder + code + kBaseTableSuffix);
        localization->loadLocale(code, kLocalizationFolder + code + kVariantTableSuffix);
    }
    setLanguage(language, false);
}

void Settings::setLanguage(std::string code, bool byUser) {
    std::transform(code.begin(), code.end(), code.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    Localization* localization = Localization::getInstance();
    if (!localization->containsLanguageCode(code)) code = nearestLanguage(code, *localization);

    if (!code.empty() && localization->setLocale(code)) {
        language = code;
        if (byUser) {
            languageChanged = true;
            eng::SaveRequests::instance().request();
        }
    } else {
        language = localization->getDefaultLanguage();
        localization->setLocale(language);
    }
    // Text draws characters shared by several languages (Chinese and Japanese) in this one's forms.
    eng::Stage::instance().setTextLanguage(language);
}

void Settings::setupSound() { SoundEngine::getInstance()->enableSound(sound->getValue() != 0); }

void Settings::switchSound() {
    sound->setValue(sound->getValue() == 0 ? 1 : 0);
    setupSound();
    eng::SaveRequests::instance().request();
}

void Settings::setupPromo() {
    // This product promotes no other application.
    promoEntries.clear();
    promoButtonPicture.clear();
    promoButtonName.clear();
}
