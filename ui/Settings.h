#pragma once

#include <string>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/storage/SavedShape.h"
#include "services/IntValue.h"
#include "ui/LabelConfig.h"
#include "ui/Palette.h"
#include "ui/TextSize.h"

// One of the maker's other applications, offered on the promotion dialog.
struct PromoEntry {
    std::string key;
    std::string title;
    std::string picture;
};

// The global look and the player's global choices: label configurations, colours, the
// background, the heights kept free for the status bar and the banner, the interface language
// and the sound switch. `setup` runs once at launch; the screen class, search paths and
// safe-area heights it fixes are never recomputed, and the label configurations only for a new
// text size. Main thread only.
class Settings {
  public:
    // The instance, created on first use and kept until the process ends.
    static Settings* settings();
    // A separate set of settings with the initial values; the game uses `settings()` only.
    Settings();

    // The initial values: font, colours, base label sizes, background picture.
    void setupInit();
    // Everything launch needs, in order: stored settings, host services, screen class and
    // search paths, languages, promotion list, sound. A zero design size lets the window decide.
    void setup(eng::Size designSize);

    // Reads "language", "language-changed", "sound", "colours", "reduced-motion" and
    // "text-size" from the key-value store; while the player has not chosen a language, the
    // device's language is taken.
    void load();
    // Writes those settings; the caller flushes the store.
    void save() const;

    // Chooses the screen class, its search paths and the game's fonts, the design resolution,
    // the label configurations and the safe-area heights.
    void setupScreenAndSearchPaths(eng::Size designSize);
    // Hands the shipped fonts and their name aliases to the text backend.
    static void addGameFonts();
    // Scales the base sizes by `labelScale` (rounding down) and builds the five numbered
    // configurations and the default one at the text size. The screen's scale is taken once.
    void setupLabelCfgs(float labelScale);
    // Makes `size` the text size and, once the configurations are built, builds them again in
    // place: labels made from then on take it (references to the configurations stay valid).
    void setTextSize(TextSize size);
    // Configuration `n` (1..5), or the default one for any other number.
    [[nodiscard]] const LabelConfig& getLabelCfg(int n) const;

    // Loads the string tables of every interface language and picks the current one.
    void setupLocalization();
    // Makes `code`, or its longest existing prefix ("pt-br" → "pt", "no" → "nb"), the interface
    // language; falls back to the default language. `byUser` marks an explicit choice, after
    // which the device's language no longer overrides the stored one.
    void setLanguage(std::string code, bool byUser);
    void setupPromo();
    void setupSound();
    // Turns sound on when off and off when on, telling the switch's listeners.
    void switchSound();

    // The heights that keep content clear of the status bar and the banner, in design points,
    // for a view whose design area of `designHeight` points is drawn at `scale` pixels a point
    // and centred in a frame of `frameHeight` pixels. A host without a banner (0 pixels) keeps
    // only a narrow foot, so that the screens give the banner's space to their content.
    struct SafeArea {
        float statusBarBottom;
        float bannerTop;
    };
    static SafeArea computeSafeArea(float frameHeight, float designHeight, float scale,
                                    float visibleHeight, float statusBarPixels, float bannerPixels);

    // The interface languages in the order they are loaded; English first, the default.
    static const std::vector<std::string>& languageCodes();

    std::vector<LabelConfig> labelConfigs;
    LabelConfig defaultLabelConfig;
    std::string fontName;
    eng::Color3B textColor;
    eng::Color3B accentColor;
    // Base sizes of configurations 1 to 5 and of the default configuration; once the
    // configurations are built, their sizes at the screen class and the text size.
    float labelSizes[6] = {};
    // The sizes at the screen class alone, before the text size is applied.
    float screenLabelSizes[6] = {};
    eng::Color4B backgroundColor;
    std::string backgroundImage;
    eng::Color3B buttonColor;
    std::string language;
    bool languageChanged = false;
    // The sound switch: 1 on, 0 off.
    eng::Ptr<IntValue> sound;
    // The colours of judged answers (ui/Palette.h).
    ColourScheme colours = ColourScheme::Normal;
    // Slides and flights become fades of the same length or shorter.
    bool reducedMotion = false;
    // How large the labels are drawn (ui/TextSize.h); changed through setTextSize.
    TextSize textSize = TextSize::Normal;
    [[nodiscard]] const AnswerPalette& answerPalette() const { return palette::forScheme(colours); }
    float bannerTop = 0;
    float statusBarBottom = 0;
    // Whether the host shows an advertising banner (it reports a height for it). Without one
    // (the desktop), bannerTop is only a narrow foot.
    bool hasBanner = true;

    std::vector<PromoEntry> promoEntries;
    std::string promoButtonPicture;
    std::string promoButtonName;

    // Store keys.
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kLanguageChangedKey = "language-changed";
    static constexpr const char* kSoundKey = "sound";
    static constexpr const char* kColoursKey = "colours";
    static constexpr const char* kReducedMotionKey = "reduced-motion";
    static constexpr const char* kTextSizeKey = "text-size";
    // Every key the game reads from the key-value store (these settings and the player's
    // counters) with the kind of value it reads there; `load` has the store check the file
    // against it. A new stored setting is added here.
    static const eng::SavedShape::KeyKinds& storedKeyKinds();

  private:
    // The configurations from screenLabelSizes at the text size, rounded down.
    void buildLabelCfgs();
};
