/*
 * Adds a second picture to the button and chooses between the two by state_. The state is set
 * directly or through a connected IntValue, and both ways go through setState to updateVisibility.
 * Unless children are tinted too, the base class colours only the normal picture, so the press and
 * enable overrides let it work first, then tint the toggle picture and settle the visibility
 * again.
 */
#include "ui/MenuItemPictureToggle.h"

#include "engine/scene/Sprite.h"
#include "ui/Settings.h"

MenuItemPictureToggle* MenuItemPictureToggle::create(const std::string& pictureFile,
                                                     const std::string& togglePictureFile,
                                                     const eng::Color3B& color,
                                                     const Callback& callback) {
    return eng::createAutoreleased(new MenuItemPictureToggle, [&](MenuItemPictureToggle* item) {
        return item->initWithImage(pictureFile, togglePictureFile, color, callback);
    });
}

MenuItemPictureToggle* MenuItemPictureToggle::create(const std::string& pictureFile,
                                                     const std::string& togglePictureFile,
                                                     const Callback& callback) {
    return create(pictureFile, togglePictureFile, Settings::settings()->buttonColor, callback);
}

MenuItemPictureToggle::~MenuItemPictureToggle() = default;

bool MenuItemPictureToggle::initWithImage(const std::string& pictureFile,
                                          const std::string& togglePictureFile,
                                          const eng::Color3B& color, const Callback& callback) {
    // The base calls the centerItems override while toggleImage_ is still null, which centerImage
    // accepts.
    if (!MenuItemPicture::initWithImage(pictureFile, color, callback)) return false;
    state_ = false;
    // A missing "on" picture leaves a switch that always shows its normal picture.
    toggleImage_ = eng::Sprite::create(togglePictureFile);
    if (toggleImage_) {
        toggleImage_->setAnchorPoint({0, 0});
        addChild(toggleImage_);
    }
    updateVisibility();
    return true;
}

// Changes the display only: the callback is not run and a connected IntValue is not written.
void MenuItemPictureToggle::setState(bool on) {
    if (on == state_) return;
    state_ = on;
    updateVisibility();
}

void MenuItemPictureToggle::updateVisibility() {
    eng::Node* picture = getNormalImage();
    if (picture) picture->setVisible(!state_ || !toggleImage_);
    if (toggleImage_) toggleImage_->setVisible(state_);
}

void MenuItemPictureToggle::connectWithValue(IntValue* value) {
    // The current value is applied by hand, so that the switch is right before the first change
    // arrives. Null leaves the state as it was.
    if (intValue_.connect(value) && value) onValueChanged(value->getValue());
}

// 1, 5 and -1 all mean on, so going from 1 to 5 changes nothing.
void MenuItemPictureToggle::onValueChanged(int newValue) { setState(newValue != 0); }

void MenuItemPictureToggle::selected() {
    MenuItemPicture::selected();
    // Tinted even while hidden, so that a change of state during a press shows the right colour.
    if (toggleImage_) toggleImage_->setColor(getSelectedColor());
    updateVisibility();
}

void MenuItemPictureToggle::unselected() {
    MenuItemPicture::unselected();
    if (toggleImage_) toggleImage_->setColor(getNormalColor());
    updateVisibility();
}

void MenuItemPictureToggle::setEnabled(bool enabled) {
    // The answer tells whether there is anything to recolour. The press lock also comes through
    // here, as setEnabled is virtual.
    if (!changeEnabledState(enabled)) return;
    if (toggleImage_) toggleImage_->setColor(currentTint());
    updateVisibility();  // the engine item shows its normal picture again on a change of state
}

void MenuItemPictureToggle::centerItems() {
    MenuItemPicture::centerItems();
    centerImage(toggleImage_);
}
