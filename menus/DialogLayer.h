#pragma once

#include "engine/core/Ptr.h"
#include "engine/events/EventListener.h"
#include "engine/menus/Menu.h"
#include "engine/scene/ColorLayer.h"

class MenuItemPicture;

// The base of the modal dialogs: a colour layer that darkens the screen while its content
// animates in, swallows every touch its own buttons do not take and sees keys before the screen,
// and closes with an animation after which it removes itself. Screens add a dialog at z-order
// 100. A dialog names its node after its class ("ResetProgressDialog"), so that scripts can say
// which dialog is open.
class DialogLayer : public eng::ColorLayer {
  public:
    enum class Animation { Fade = 0, Scale = 1, Slide = 2 };

    static constexpr float kDefaultAnimationDelay = 0.12f;
    static constexpr std::uint8_t kDarkOpacity = 235;
    static constexpr int kZOrder = 100;

    ~DialogLayer() override;

    // A transparent black layer with `content` and `dialogMenu`; with `withBackButton` a back
    // button under the status bar that calls `backButtonPressed`.
    bool init(bool withBackButton, bool backKeyCloses);
    using eng::ColorLayer::init;

    // Seconds the animations are based on; values outside 0…100 are ignored.
    void setAnimationDelay(float delay);
    [[nodiscard]] float getAnimationDelay() const { return animationDelay; }
    void setAnimationType(Animation type) { animationType = type; }
    [[nodiscard]] Animation getAnimationType() const { return animationType; }
    // The height at the top of the screen the dialog keeps free.
    [[nodiscard]] float getStatusBarHeight() const;

    // Fades out and removes the dialog; a second call does nothing.
    virtual void closeDialog();
    // What the back key and the back button do: close.
    virtual void back();
    void backButtonPressed();

    void startInAction();
    void startOutAction();
    void removeEventListeners();

    void onEnter() override;
    void onExit() override;

    [[nodiscard]] eng::Node* getContent() const { return content; }
    [[nodiscard]] eng::Menu* getDialogMenu() const { return dialogMenu; }
    [[nodiscard]] MenuItemPicture* getDialogBackButton() const { return dialogBackButton; }
    [[nodiscard]] bool isClosing() const { return closing; }
    [[nodiscard]] bool getBackKeyCloses() const { return backKeyCloses; }

  protected:
    DialogLayer() = default;

    eng::Ptr<eng::Node> content;
    eng::Ptr<eng::Menu> dialogMenu;
    eng::Ptr<eng::EventListener> touchListener;
    eng::Ptr<eng::EventListener> keyListener;
    eng::Ptr<MenuItemPicture> dialogBackButton;
    bool backKeyCloses = true;
    float animationDelay = kDefaultAnimationDelay;
    Animation animationType = Animation::Scale;
    bool closing = false;

  private:
    void addEventListeners();
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
};
