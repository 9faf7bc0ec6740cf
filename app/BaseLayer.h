#pragma once

#include <string>
#include <vector>

#include "app/LayerTag.h"
#include "app/SceneInfo.h"
#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/menus/Menu.h"
#include "engine/scene/Layer.h"
#include "ui/MenuItemPicture.h"

class BaseScene;
class ParameterSet;

// The base of every full screen: its background, a menu for its buttons, the back key and a
// switch for its controls. Its static half is the navigation of the game: the stack of the
// screens the player came through and the current screen.
class BaseLayer : public eng::Layer {
  public:
    // The screens to go back to, oldest first; never holds the current screen.
    static std::vector<SceneInfo> m_sceneInfoStack;
    // The screen being shown; NoLayer until the first switch.
    static LayerTag m_currentLayerTag;

    // Records the move from the current screen to `scene`: the current screen is pushed with
    // `parameters`, and a screen that is already on the stack cuts the stack back to below it.
    // The first switch pushes nothing.
    static void addTagToStack(BaseScene* scene, ParameterSet* parameters);
    // Records the move and fades to `scene` in `duration` seconds; arriving at the main menu may
    // show an interstitial. A null scene is ignored.
    static void changeSceneAndSaveParameters(BaseScene* scene, ParameterSet* parameters,
                                             float duration);
    // Rebuilds the screen on top of the stack and fades to it; false when the stack is empty or
    // the screen cannot be rebuilt (its entry is consumed then).
    static bool previousScene(float duration);
    // The full-screen advertisement between screens, paced by the player's counter; whether one
    // was shown.
    static bool showInterstitial();

    // The settings' background picture over the visible size.
    bool init() override;
    virtual bool initWithSize(const eng::Size& size);
    // Screens that take parameters override it; here it is `init()`.
    virtual bool initWithParameters(ParameterSet* parameters);
    // Turns the buttons and the back key on or off; screens add their own controls.
    virtual void setControlsEnabled(bool enabled);
    // The back key; nothing here.
    virtual void onBackPressed();

    // The layer's size (the visible size when `size` is empty), the background (a picture, or
    // the settings' background colour when `image` is empty) and the base menu.
    bool initWithBackground(const std::string& image, eng::Size size);
    // A picture button showing `text` (label configuration 2), added to `menu` (the base menu
    // when null) and stacked below the buttons placed before it. Null when the picture is
    // missing.
    MenuItemPicture* button(const std::string& text, const std::string& image,
                            const MenuItemPicture::Callback& callback, eng::Menu* menu = nullptr);
    // Listens to keys from now on (once).
    void initKeyboard();

    virtual void onKeyPressed(eng::KeyCode key, eng::Event* event);
    // The back key calls onBackPressed.
    virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);
    // Text typed on the keyboard (UTF-8).
    virtual void onTextInput(const std::string& text, eng::Event* event);

    eng::Ptr<eng::Menu> baseMenu;
    // The picture of buttons made by `button` without one.
    std::string buttonImage = "button.png";
    // The heights of the buttons `button` has placed so far.
    float buttonStackHeight = 0;
    eng::Ptr<eng::EventListenerKeyboard> keyboardListener;

    static constexpr int kBackgroundZOrder = -1;
    static constexpr int kMenuZOrder = 5;

  protected:
    BaseLayer() = default;

  private:
    // Replaces the running scene through a fade; the main menu may bring an interstitial.
    static void fadeTo(BaseScene* scene, LayerTag tag, float duration);
    void addBackground(const std::string& image);
};
