/*
 * Holds the look of the game in one shared object: fonts, colours, label sizes and the heights
 * kept free for the status bar and banner. The constructor fills in unscaled defaults, and
 * setupLabelCfgs later scales the sizes and builds the label configurations from them. Until then
 * getLabelCfg has just the default configuration to return.
 */
#include "app/Settings.h"

#include <cmath>

namespace {

// The first five sizes become configurations 1 to 5; the last, 16, is for the default one.
constexpr float kBaseLabelSizes[6] = {10, 12, 20, 23, 64, 16};
constexpr int kNumberedConfigs = 5;
constexpr int kDefaultSizeIndex = 5;

// The clamps of the safe-area heights, as fractions of the visible height.
constexpr float kMinStatusBarBottom = 0.9f;
constexpr float kMinBannerTop = 0.10f;
constexpr float kMaxBannerTop = 0.13f;

}  // namespace

Settings* Settings::settings() {
    static Settings* instance = new Settings();  // lives until the process ends
    return instance;
}

Settings::Settings() { setupInit(); }

void Settings::setupInit() {
    fontName = "Futura";
    textColor = {0, 0, 0};
    accentColor = {0, 0, 255};
    std::copy(std::begin(kBaseLabelSizes), std::end(kBaseLabelSizes), std::begin(labelSizes));
    backgroundColor = {250, 250, 250, 255};
    backgroundImage = "background.jpg";
    buttonColor = {150, 150, 150};
}

void Settings::setupLabelCfgs(float labelScale) {
    // Scaling twice would shrink every label's room on screen twice over: the sizes are fixed
    // once at launch.
    if (!labelConfigs.empty()) return;
    // Scales in place and rounds down: at a scale of 1.5, 23 becomes 34 and 16 becomes 24.
    for (float& size : labelSizes) size = std::floor(size * labelScale);
    defaultLabelConfig = LabelConfig(fontName, labelSizes[kDefaultSizeIndex], textColor);
    for (int i = 0; i < kNumberedConfigs; ++i) {
        labelConfigs.emplace_back(fontName, labelSizes[i], textColor);
    }
}

const LabelConfig& Settings::getLabelCfg(int n) const {
    // Numbers start at 1, so 2 reads index 1, base size 12. Zero, negative and too large numbers
    // get the default.
    if (n >= 1 && n <= static_cast<int>(labelConfigs.size())) return labelConfigs[n - 1];
    return defaultLabelConfig;
}

Settings::SafeArea Settings::computeSafeArea(float frameHeight, float designHeight, float scale,
                                             float visibleHeight, float statusBarPixels,
                                             float bannerPixels) {
    if (!(scale > 0)) scale = 1;  // no window yet: pixels and points coincide
    // The strip in pixels below the design area, with an equal one above; negative when the scaled
    // design is taller than the frame. A frame of 2000, a design of 900 and a scale of 2 give 100.
    const float margin = (frameHeight - designHeight * scale) / 2;

    SafeArea area{};
    // Measured upwards from the bottom of the design area. With the frame above, a 160 pixel bar
    // gives (2000 - 160 - 100) / 2 = 870, which stays within 810 to 900 for a visible height of
    // 900.
    const float statusBar = (frameHeight - statusBarPixels - margin) / scale;
    area.statusBarBottom = statusBar > visibleHeight
                               ? visibleHeight
                               : std::fmax(statusBar, kMinStatusBarBottom * visibleHeight);

    // The strip already covers part of the banner. In the same frame 300 pixels give 100, between
    // the limits 90 and 117; no banner gives -50, raised to 90.
    const float banner = (bannerPixels - margin) / scale;
    if (banner < kMinBannerTop * visibleHeight) {
        area.bannerTop = kMinBannerTop * visibleHeight;
    } else if (banner > kMaxBannerTop * visibleHeight) {
        area.bannerTop = kMaxBannerTop * visibleHeight;
    } else {
        area.bannerTop = banner;
    }
    return area;
}

const std::vector<std::string>& Settings::languageCodes() {
    static const std::vector<std::string> codes{
        "en", "de", "fr", "es", "it", "nl", "pt", "ru", "sv", "da", "nb", "fi",
        "el", "pl", "cs", "sk", "hu", "ro", "uk", "tr", "ja", "zh", "ko"};
    return codes;
}

void Settings::setupPromo() {
    // This product promotes no other application.
    promoEntries.clear();
    promoButtonPicture.clear();
    promoButtonName.clear();
}
