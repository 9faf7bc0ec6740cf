/*
 * Runs a one-picture button whose look follows its state. Changes of state and tint end in
 * updateButtonColor, which takes the colour from currentTint and, if asked, spreads it to the
 * other children. Activation runs the engine item first and may then disable the button and
 * schedule enableAfterDelay; enablePending_ marks that re-enable as outstanding, and a call to
 * setEnabled in the meantime cancels it. The three labels are optional, and setLabelPositions
 * places them relative to the picture.
 */
#include "ui/MenuItemPicture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/LabelHelpers.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"

namespace {

const std::string kEnableKey = "MenuItemPicture::enableAfterDelay";
constexpr int kTextZOrder = 5;

// Colour is left out because setText can recolour an existing label, while a difference in one of
// these four fields makes it build a new one.
bool sameLook(const LabelConfig& a, const LabelConfig& b) {
    return a.type == b.type && a.fontName == b.fontName && a.fontSize == b.fontSize &&
           a.alignment == b.alignment;
}

}  // namespace

MenuItemPicture* MenuItemPicture::create(const std::string& pictureFile, const eng::Color3B& color,
                                         const Callback& callback) {
    return eng::createAutoreleased(new MenuItemPicture, [&](MenuItemPicture* item) {
        return item->initWithImage(pictureFile, color, callback);
    });
}

MenuItemPicture* MenuItemPicture::create(const std::string& pictureFile, const Callback& callback) {
    return create(pictureFile, Settings::settings()->buttonColor, callback);
}

MenuItemPicture::~MenuItemPicture() = default;

bool MenuItemPicture::initWithImage(const std::string& pictureFile, const eng::Color3B& color,
                                    const Callback& callback) {
    eng::Sprite* picture = eng::Sprite::create(pictureFile);
    // No selected or disabled picture is given, so the tint alone has to show those states.
    if (!picture || !initWithNodes(picture, nullptr, nullptr, callback)) return false;
    selectedColor_ = color;
    disabledColor_ = color;
    // centerItems is virtual, so an override runs here before the subclass has finished its own
    // initialisation.
    centerItems();
    updateButtonColor();
    return true;
}

void MenuItemPicture::activate() {
    // Read before the base call, since the callback may change the enabled state.
    const bool wasEnabled = isEnabled();
    MenuItemSprite::activate();
    // A disabled item's activation does nothing, so it must not schedule a re-enable either.
    if (!wasEnabled || enableDelay <= 0 || enablePending_) return;
    // Disabling comes first: setEnabled cancels a pending re-enable, so a timer and flag set
    // before this call would be lost at once.
    setEnabled(false);
    scheduleOnce([this](float dt) { enableAfterDelay(dt); }, enableDelay, kEnableKey);
    enablePending_ = true;
}

void MenuItemPicture::selected() {
    MenuItemSprite::selected();
    updateButtonColor();
}

void MenuItemPicture::unselected() {
    MenuItemSprite::unselected();
    updateButtonColor();
}

void MenuItemPicture::cancelPendingEnable() {
    if (!enablePending_) return;
    unschedule(kEnableKey);
    enablePending_ = false;
}

bool MenuItemPicture::changeEnabledState(bool enabled) {
    // Cancelled even when the state stays the same: setEnabled(false) during a press lock changes
    // nothing visible, but keeps the button disabled after the delay has passed.
    cancelPendingEnable();
    if (enabled == isEnabled()) return false;
    MenuItemSprite::setEnabled(enabled);
    updateButtonColor();
    if (textLabel_) textLabel_->setColor(enabled ? labelConfig_.color : disabledColor_);
    return true;
}

void MenuItemPicture::setEnabled(bool enabled) { changeEnabledState(enabled); }

void MenuItemPicture::enableAfterDelay(float) {
    if (!enablePending_) return;
    // Cleared first, so that setEnabled finds nothing pending and does not unschedule the timer
    // that is firing.
    enablePending_ = false;
    setEnabled(true);
}

eng::Color3B MenuItemPicture::currentTint() const {
    // Disabled wins over selected, so a button disabled while pressed shows the disabled tint.
    if (!isEnabled()) return disabledColor_;
    return isSelected() ? selectedColor_ : normalColor_;
}

bool MenuItemPicture::isOwnLabel(const eng::Node* node) const {
    return node == textLabel_.get() || node == topLabel_.get() || node == bottomLabel_.get();
}

void MenuItemPicture::updateButtonColor() {
    const eng::Color3B tint = currentTint();
    eng::Node* picture = getNormalImage();
    if (picture) picture->setColor(tint);
    if (!updateChildrenColor_) return;
    for (const auto& child : getChildren())
        if (child.get() != picture && !isOwnLabel(child)) child->setColor(tint);
}

void MenuItemPicture::centerImage(eng::Node* image) {
    if (!image) return;
    image->setAnchorPoint({0.5f, 0.5f});
    image->setPosition(center(this));
}

void MenuItemPicture::centerItems() {
    centerImage(getNormalImage());
    centerImage(getSelectedImage());
    setLabelPositions();
}

// With the picture's bottom at 10, a height of 40 and a label space of 5, the lower edge of the
// top label is at 55 and the upper edge of the bottom label at 5. Without a picture both are
// measured from 0.
void MenuItemPicture::setLabelPositions() {
    const eng::Vec2 middle = center(this);
    eng::Node* picture = getNormalImage();
    const float bottom = picture ? leftBottomCorner(picture).y : 0;
    const float height = picture ? picture->getContentSize().height : 0;
    if (topLabel_) {
        topLabel_->setAnchorPoint({0.5f, 0});
        topLabel_->setPosition(middle.x, bottom + height + labelSpace_);
    }
    if (bottomLabel_) {
        bottomLabel_->setAnchorPoint({0.5f, 1});
        bottomLabel_->setPosition(middle.x, bottom - labelSpace_);
    }
    if (textLabel_) {
        textLabel_->setAnchorPoint({0.5f, 0.5f});
        textLabel_->setPosition(middle);
    }
}

void MenuItemPicture::setText(const std::string& text, bool recreate) {
    if (text.empty() || recreate) {
        if (textLabel_) textLabel_->removeFromParent();
        // With the reference cleared, a text that is not empty goes on to build a new label below.
        textLabel_ = nullptr;
        if (text.empty()) return;
    }
    if (textLabel_) {
        textLabel_->setString(text);
        textLabel_->setColor(labelConfig_.color);
        return;
    }
    textLabel_ = createLabel(text, labelConfig_, 1);
    if (!textLabel_) return;
    textLabel_->setPosition(center(this));
    addChild(textLabel_, kTextZOrder);
}

void MenuItemPicture::setText(const std::string& text, const LabelConfig& config) {
    // Compared before labelConfig_ is overwritten, or the old and new look would always match.
    const bool recreate = !sameLook(config, labelConfig_);
    labelConfig_ = config;
    setText(text, recreate);
}

eng::Label* MenuItemPicture::replaceLabel(eng::Ptr<eng::Label>& slot, const std::string& text,
                                          const LabelConfig& config) {
    // The slot is a reference to one of the label members, so the member itself is replaced. If
    // createLabel gives null, it stays empty and setLabelPositions skips it.
    if (slot) slot->removeFromParent();
    slot = createLabel(text, config, 1);
    if (slot) addChild(slot);
    setLabelPositions();
    return slot;
}

void MenuItemPicture::setTopLabel(const std::string& text, const LabelConfig& config) {
    replaceLabel(topLabel_, text, config);
}

void MenuItemPicture::setBottomLabel(const std::string& text, const LabelConfig& config) {
    replaceLabel(bottomLabel_, text, config);
}

void MenuItemPicture::setLabelSpace(float space) {
    labelSpace_ = space;
    setLabelPositions();
}

void MenuItemPicture::setNormalColor(const eng::Color3B& color) {
    normalColor_ = color;
    updateButtonColor();
}

void MenuItemPicture::setSelectedColor(const eng::Color3B& color) {
    selectedColor_ = color;
    updateButtonColor();
}

void MenuItemPicture::setDisabledColor(const eng::Color3B& color) {
    disabledColor_ = color;
    updateButtonColor();
}

// Switching this off leaves the children in their last tint; only later changes stop reaching
// them.
void MenuItemPicture::setUpdateChildrenColor(bool update) {
    if (update == updateChildrenColor_) return;
    updateChildrenColor_ = update;
    updateButtonColor();
}
