#include "menus/SettingsLayer.h"

#include <algorithm>

#include "app/BaseScene.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/storage/SaveRequests.h"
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

// The share of a sight or motion button's width its value may take.
constexpr float kValueWidth = 0.92f;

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
    return true;
}

void SettingsLayer::createSettingButtons() {
    Layout layout(this);
    MenuItemPicture* backButton = button("", "misc/back.png", [this](eng::Object*) { back(); });
    layout.addExt(backButton, "back");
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
    textSizeButton = button("", "", [this](eng::Object*) { switchTextSize(); });
    layout.addExt(coloursButton, "colours");
    layout.addExt(motionButton, "motion");
    layout.addExt(textSizeButton, "text-size");
    layout.addConstraint(new CSCenterX("colours"));
    layout.addConstraint(new CSCenterX("motion"));
    layout.addConstraint(new CSCenterX("text-size"));

    updateLabelsAndLanguageButton();
    placeRows(layout, backButton);
    layout.layout();
}

void SettingsLayer::placeRows(Layout& layout, const eng::Node* backButton) {
    // The five rows hang from the status bar. Where their gaps would take them into the banner
    // (or off a short screen), the gaps shrink alike towards what keeps each caption clear of
    // the row above it (the first one: of the back button); where even that is too much, at a
    // large text size or on a wide class with a banner, the buttons shrink with their captions.
    const float H = getContentSize().height;
    const Settings* settings = Settings::settings();
    MenuItemPicture* const rowButtons[] = {soundToggle, resetButton, coloursButton, motionButton,
                                           textSizeButton};
    constexpr float kGaps[] = {0.2f, 0.1f, 0.08f, 0.06f, 0.06f};
    constexpr std::size_t kRows = std::size(kGaps);
    const float gap = kMinimumTextGap * H;
    const float backHeight = backButton ? scaledSize(backButton).height : 0;
    float rows = 0;
    float natural = 0;
    float minimal = 0;
    float minimalGaps[kRows] = {};
    for (std::size_t i = 0; i < kRows; ++i) {
        const MenuItemPicture* row = rowButtons[i];
        const float caption = row && row->getTopLabel() ? scaledSize(row->getTopLabel()).height : 0;
        if (row) rows += scaledSize(row).height;
        minimalGaps[i] = caption + gap + (i == 0 ? 0.01f * H + backHeight : 0);
        natural += std::max(kGaps[i] * H, minimalGaps[i]);
        minimal += minimalGaps[i];
    }
    const float room = settings->statusBarBottom - settings->bannerTop - gap;
    float shrink = 1;  // of the gaps above their minimum
    float scale = 1;   // of the buttons and their captions
    if (H > 0 && rows + natural > room) {
        if (rows + minimal <= room) {
            shrink = (room - rows - minimal) / std::max(natural - minimal, 1.0f);
        } else {
            shrink = 0;
            // The back button's room stays what it is; the rest shrinks with the buttons.
            const float fixed = kRows * gap + 0.01f * H + backHeight;
            scale = std::max(0.5f, (room - fixed) / std::max(rows + minimal - fixed, 1.0f));
        }
    }
    for (std::size_t i = 0; i < kRows; ++i) {
        if (MenuItemPicture* row = rowButtons[i]) {
            row->setScale(row->getScale() * scale);
            // The other button of the row.
            if (i < 2) {
                MenuItemPicture* pair = i == 0 ? languageButton.get() : mailButton.get();
                if (pair) pair->setScale(pair->getScale() * scale);
            }
        }
    }
    const char* names[] = {"sound", "reset", "colours", "motion", "text-size"};
    const char* above[] = {"status-bar-bottom", "sound", "reset", "colours", "motion"};
    for (std::size_t i = 0; i < kRows; ++i) {
        const float minimum = (minimalGaps[i] - (i == 0 ? 0.01f * H + backHeight : 0)) * scale +
                              (i == 0 ? 0.01f * H + backHeight : 0);
        const float height =
            H > 0 ? (minimum + shrink * std::max(0.0f, kGaps[i] * H - minimum)) / H : kGaps[i];
        layout.addConstraint(new CSUnderY(names[i], above[i], height));
    }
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
                                {coloursButton, "Colours"},         {motionButton, "Motion"},
                                {textSizeButton, "Text size"}};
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
    const auto show = [&](MenuItemPicture* button, const char* key) {
        if (!button) return;
        button->setText(texts->localize(key), config);
        // A long value at a large text size shrinks to stay inside its button.
        if (eng::Label* text = button->getTextLabel()) {
            text->setScale(1);
            scaleNode(text, kValueWidth * button->getContentSize().width);
        }
    };
    show(coloursButton, palette::textKey(settings->colours));
    show(motionButton, settings->reducedMotion ? "Reduced motion" : "Full motion");
    show(textSizeButton, text_size::textKey(settings->textSize));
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

void SettingsLayer::switchTextSize() {
    playButtonSound();
    Settings* settings = Settings::settings();
    settings->setTextSize(text_size::next(settings->textSize));
    eng::SaveRequests::instance().request();
    eng::FocusNavigator& focus = eng::FocusNavigator::instance();
    const bool ringed =
        textSizeButton && focus.getFocusedItem() == textSizeButton.get() && focus.isRingVisible();
    // Every label here has the old size: the screen is built again at once, in its place.
    BaseScene* screen = scene(pushed);
    if (!screen || screen->getChildren().empty()) return;
    auto* rebuilt = dynamic_cast<SettingsLayer*>(screen->getChildren().front().get());
    if (!rebuilt) return;
    // The screens below show the old size: they are built anew when next shown.
    rebuilt->changed = true;
    rebuilt->focusTextSizeOnEnter = ringed;
    eng::Stage::instance().replaceScene(screen);
}

void SettingsLayer::onEnter() {
    BaseLayer::onEnter();
    if (!focusTextSizeOnEnter) return;
    focusTextSizeOnEnter = false;
    if (textSizeButton) eng::FocusNavigator::instance().showFocusOn(textSizeButton);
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
    // An empty code or the current language changes nothing, so `changed` stays as it was and
    // back() does not leave the screen below needlessly.
    if (code.empty() || code == Settings::settings()->language) return;
    changed = true;
    // Must come before the update, which reads the new language for the flag and the captions.
    Settings::settings()->setLanguage(code, true);
    updateLabelsAndLanguageButton();
}

// Asks first and clears the progress of all continents only after a yes. The empty title leaves
// out the brackets in the question, since no single continent is meant.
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

// There are three ways out. A screen that was not pushed goes to the previous scene with a
// transition. A pushed one is popped, which brings back the screen below unchanged. If something
// was changed, that screen is left as well.
void SettingsLayer::back() {
    playButtonSound();
    if (!pushed) {
        BaseLayer::previousScene(kSceneChangeDuration);
        return;
    }
    // The pop has to come first, so that previousScene() then acts on the screen below and not on
    // this one.
    eng::Stage::instance().popScene();
    // The screen below shows the old language or progress: it is left too and rebuilt.
    if (changed) BaseLayer::previousScene(kSceneChangeDuration);
}

// The back key takes the same way out as the button on the screen, including the sound.
void SettingsLayer::onBackPressed() { back(); }
