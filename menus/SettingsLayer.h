#pragma once

#include "app/BaseLayer.h"
#include "engine/core/Ptr.h"
#include "ui/MenuItemPicture.h"
#include "ui/MenuItemPictureToggle.h"

class BaseScene;
class Layout;

// The settings screen: the sound switch, the language (showing the current language's flag),
// the reset of all progress, a mail to the author, the colours of judged answers, reduced
// motion and the text size, each captioned, and a back button. It is
// either a screen of the stack of screens (from the main menu) or pushed over a running screen
// (from inside a mode); going back depends on that and on whether the language or the progress
// was changed here, which the screens below must then show anew.
class SettingsLayer : public BaseLayer {
  public:
    static constexpr float kSceneChangeDuration = 0.5f;

    // A screen with the tag SettingsScreen; null when it cannot be built.
    static BaseScene* scene(bool pushed);
    bool init(bool pushed);
    using BaseLayer::init;

    void createSettingButtons();
    // The captions in the current language and the current language's flag.
    void updateLabelsAndLanguageButton();

    void switchSound();
    // Steps the colour setting to the next scheme, and reduced motion on or off; the button
    // shows the new value, and answers judged from then on take it.
    void switchColours();
    void switchMotion();
    // Steps the text size to the next one. The label sizes are built again and this screen is
    // built anew at once in its place (the ring, if shown, back on the text-size button); the
    // screens below are built anew when next shown, as after a change of language.
    void switchTextSize();
    void selectLanguage();
    void resetProgress();
    void composeMail();
    void back();
    void onBackPressed() override;

    // What the language dialog's answer does: a new language marks a change and is shown at once.
    void onLanguageChosen(const std::string& code);

    [[nodiscard]] bool isPushed() const { return pushed; }
    [[nodiscard]] bool isChanged() const { return changed; }
    [[nodiscard]] MenuItemPictureToggle* getSoundToggle() const { return soundToggle; }
    [[nodiscard]] MenuItemPicture* getLanguageButton() const { return languageButton; }
    [[nodiscard]] MenuItemPicture* getColoursButton() const { return coloursButton; }
    [[nodiscard]] MenuItemPicture* getMotionButton() const { return motionButton; }
    [[nodiscard]] MenuItemPicture* getTextSizeButton() const { return textSizeButton; }

    void onEnter() override;

  protected:
    SettingsLayer() = default;

  private:
    void updateSightAndMotionButtons();
    // Hangs the five rows of settings from the status bar, between the back button and the
    // banner; their captions are made first.
    void placeRows(Layout& layout, const eng::Node* backButton);

    bool pushed = false;
    bool changed = false;
    // Set on the screen built after a change of text size: the ring goes back on its button.
    bool focusTextSizeOnEnter = false;
    eng::Ptr<MenuItemPictureToggle> soundToggle;
    eng::Ptr<MenuItemPicture> resetButton;
    eng::Ptr<MenuItemPicture> languageButton;
    eng::Ptr<MenuItemPicture> mailButton;
    eng::Ptr<MenuItemPicture> coloursButton;
    eng::Ptr<MenuItemPicture> motionButton;
    eng::Ptr<MenuItemPicture> textSizeButton;
};
