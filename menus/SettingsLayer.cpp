#include "menus/SettingsLayer.h"

#include <algorithm>

#include "app/BaseScene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "menus/LanguageSelectionDialog.h"
#include "menus/ResetProgressDialog.h"
#include "quiz/Player.h"
#include "services/Localization.h"
#include "services/PlatformHelper.h"
#include "services/SoundEngine.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/ListConstraints.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"

namespace {

void playButtonSound() { SoundEngine::getInstance()->playEffect("button.mp3"); }

// The flag of the interface language, drawn as large as the other settings buttons.
std::string languageFlag() { return "settings/lang/" + Settings::settings()->language + ".png"; }

}  // namespace

BaseScene* SettingsLayer::scene(bool pushed) {
    BaseScene* screen = BaseScene::createWithTag(LayerTag::SettingsScreen);
    if (!screen) return nullptr;
    SettingsLayer* layer = eng::createAutoreleased(
        new SettingsLayer, [&](SettingsLayer* l) { return l->init(pushed); });
    if (!layer) return nullptr;
    screen->addChild(layer);
    return screen;
}

bool SettingsLayer::init(bool isPushed) {
    if (!BaseLayer::init()) return false;
    pushed = isPushed;
    changed = false;
    createSettingButtons();
    updateLabelsAndLanguageButton();
    return true;
}

void SettingsLayer::createSettingButtons() {
    Layout layout(this);
    layout.addExt(button("", "misc/back.png", [this](eng::Object*) { back(); }), "back");
    layout.addConstraint(new CSUnderY("back", "status-bar-bottom", 0.01f));
    layout.addConstraint(new CSRightX("back", "left", 0.05f));

    soundToggle = MenuItemPictureToggle::create("settings/sound-gray.png", "settings/sound.png",
                                                [this](eng::Object*) { switchSound(); });
    if (soundToggle) {
        // Its two pictures are named after the state they show, for tests and scripts.
        if (eng::Node* off = soundToggle->getNormalImage()) off->setName("sound-off");
        if (eng::Node* on = soundToggle->getToggleImage()) on->setName("sound-on");
        soundToggle->connectWithValue(Settings::settings()->sound);
        baseMenu->addChild(soundToggle);
    }
    resetButton = button("", "settings/reset.png", [this](eng::Object*) { resetProgress(); });
    languageButton = button("", languageFlag(), [this](eng::Object*) { selectLanguage(); });
    mailButton = button("", "settings/email.png", [this](eng::Object*) { composeMail(); });
    if (mailButton) mailButton->enableDelay = 0.3f;

    layout.addExt(soundToggle, "sound");
    layout.addExt(resetButton, "reset");
    layout.addExt(languageButton, "language");
    layout.addExt(mailButton, "mail");
    layout.addConstraint(new CSAlignY("sound", "language"));
    layout.addConstraint(new CSSameDistanceX({"left", "sound", "language", "right"}));
    layout.addConstraint(new CSAlignY("reset", "mail"));
    layout.addConstraint(new CSSameDistanceX({"left", "reset", "mail", "right"}));

    // Sight and motion: text buttons that step through their values.
    coloursButton = button("", "", [this](eng::Object*) { switchColours(); });
    motionButton = button("", "", [this](eng::Object*) { switchMotion(); });
    layout.addExt(coloursButton, "colours");
    layout.addExt(motionButton, "motion");
    layout.addConstraint(new CSCenterX("colours"));
    layout.addConstraint(new CSCenterX("motion"));

    // The four rows hang from the status bar; where their gaps would take them into the banner
    // (or off a short screen), the gaps shrink alike.
    const float H = getContentSize().height;
    const Settings* settings = Settings::settings();
    float rows = 0;
    for (const eng::Node* row :
         {static_cast<eng::Node*>(soundToggle), static_cast<eng::Node*>(resetButton),
          static_cast<eng::Node*>(coloursButton), static_cast<eng::Node*>(motionButton)})
        if (row) rows += scaledSize(row).height;
    constexpr float kGaps[] = {0.2f, 0.1f, 0.08f, 0.06f};
    const float gaps = (kGaps[0] + kGaps[1] + kGaps[2] + kGaps[3]) * H;
    const float room = settings->statusBarBottom - settings->bannerTop - kMinimumTextGap * H - rows;
    const float f = H > 0 && room < gaps ? std::max(0.0f, room) / gaps : 1.0f;
    layout.addConstraint(new CSUnderY("sound", "status-bar-bottom", kGaps[0] * f));
    layout.addConstraint(new CSUnderY("reset", "sound", kGaps[1] * f));
    layout.addConstraint(new CSUnderY("colours", "reset", kGaps[2] * f));
    layout.addConstraint(new CSUnderY("motion", "colours", kGaps[3] * f));
    layout.layout();
}

void SettingsLayer::updateLabelsAndLanguageButton() {
    Localization* texts = Localization::getInstance();
    const LabelConfig& caption = Settings::settings()->getLabelCfg(1);
    if (languageButton) {
        if (eng::Sprite* flag = eng::Sprite::create(languageFlag())) {
            languageButton->setNormalImage(flag);
            languageButton->centerItems();
        }
    }
    struct Caption {
        MenuItemPicture* button;
        const char* key;
    };
    const Caption captions[] = {{resetButton, "Reset Progress"},    {soundToggle, "Sound"},
                                {mailButton, "Contact the Author"}, {languageButton, "Language"},
                                {coloursButton, "Colours"},         {motionButton, "Motion"}};
    for (const Caption& c : captions) {
        if (!c.button) continue;
        c.button->setLabelSpace(0);
        c.button->setTopLabel(texts->localize(c.key), caption);
    }
    updateSightAndMotionButtons();
}

void SettingsLayer::updateSightAndMotionButtons() {
    Localization* texts = Localization::getInstance();
    const Settings* settings = Settings::settings();
    const LabelConfig& config = settings->getLabelCfg(2);
    if (coloursButton)
        coloursButton->setText(texts->localize(palette::textKey(settings->colours)), config);
    if (motionButton) {
        motionButton->setText(
            texts->localize(settings->reducedMotion ? "Reduced motion" : "Full motion"), config);
    }
}

void SettingsLayer::switchColours() {
    playButtonSound();
    Settings* settings = Settings::settings();
    settings->colours = palette::next(settings->colours);
    updateSightAndMotionButtons();
}

void SettingsLayer::switchMotion() {
    playButtonSound();
    Settings* settings = Settings::settings();
    settings->reducedMotion = !settings->reducedMotion;
    updateSightAndMotionButtons();
}

void SettingsLayer::switchSound() {
    Settings::settings()->switchSound();
    // Heard only when sound has just been switched on.
    playButtonSound();
}

void SettingsLayer::selectLanguage() {
    playButtonSound();
    LanguageSelectionDialog* dialog = LanguageSelectionDialog::create(
        [this](const std::string& code) { onLanguageChosen(code); });
    if (dialog) addChild(dialog, DialogLayer::kZOrder);
}

void SettingsLayer::onLanguageChosen(const std::string& code) {
    if (code.empty() || code == Settings::settings()->language) return;
    changed = true;
    Settings::settings()->setLanguage(code, true);
    updateLabelsAndLanguageButton();
}

void SettingsLayer::resetProgress() {
    playButtonSound();
    ResetProgressDialog* dialog = ResetProgressDialog::create(
        [this](bool yes) {
            if (!yes) return;
            changed = true;
            Player::player()->clearAllProgress();
        },
        "");
    if (dialog) addChild(dialog, DialogLayer::kZOrder);
}

void SettingsLayer::composeMail() {
    playButtonSound();
    PlatformHelper::composeFeedbackMail();
}

void SettingsLayer::back() {
    playButtonSound();
    if (!pushed) {
        BaseLayer::previousScene(kSceneChangeDuration);
        return;
    }
    eng::Stage::instance().popScene();
    // The screen below shows the old language or progress: it is left too and rebuilt.
    if (changed) BaseLayer::previousScene(kSceneChangeDuration);
}

void SettingsLayer::onBackPressed() { back(); }
