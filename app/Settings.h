#pragma once

#include <string>
#include <vector>

#include "app/LabelConfig.h"
#include "engine/core/Types.h"

// One of the maker's other applications, offered on the promotion dialog.
struct PromoEntry {
    std::string key;
    std::string title;
    std::string picture;
};

// The global look and the player's global choices: label configurations, colours, the
// background, the heights kept free for the status bar and the banner, the interface language
// and the sound switch. `setup` runs once at launch; the screen class, search paths, label
// configurations and safe-area heights it fixes are never recomputed. Main thread only.
class Settings {
public:
    // The instance, created on first use and kept until the process ends.
    static Settings* settings();
    // A separate set of settings with the initial values; the game uses `settings()` only.
    Settings();

    // The initial values: font, colours, base label sizes, background picture.
    void setupInit();
    // Scales the base sizes by `labelScale` (rounding down) and builds the five numbered
    // configurations and the default one. Called once.
    void setupLabelCfgs(float labelScale);
    // Configuration `n` (1..5), or the default one for any other number.
    [[nodiscard]] const LabelConfig& getLabelCfg(int n) const;

    void setupPromo();

    // The heights that keep content clear of the status bar and the banner, in design points,
    // for a view whose design area of `designHeight` points is drawn at `scale` pixels a point
    // and centred in a frame of `frameHeight` pixels.
    struct SafeArea {
        float statusBarBottom;
        float bannerTop;
    };
    static SafeArea computeSafeArea(float frameHeight, float designHeight, float scale,
                                    float visibleHeight, float statusBarPixels,
                                    float bannerPixels);

    // The interface languages in the order they are loaded; English first, the default.
    static const std::vector<std::string>& languageCodes();

    std::vector<LabelConfig> labelConfigs;
    LabelConfig defaultLabelConfig;
    std::string fontName;
    eng::Color3B textColor;
    eng::Color3B accentColor;
    // Base sizes of configurations 1 to 5 and of the default configuration.
    float labelSizes[6] = {};
    eng::Color4B backgroundColor;
    std::string backgroundImage;
    eng::Color3B buttonColor;
    std::string language;
    bool languageChanged = false;
    float bannerTop = 0;
    float statusBarBottom = 0;

    std::vector<PromoEntry> promoEntries;
    std::string promoButtonPicture;
    std::string promoButtonName;

    // Store keys.
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kLanguageChangedKey = "language-changed";
    static constexpr const char* kSoundKey = "sound";
};
