#pragma once

#include <functional>
#include <string>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/scene/Label.h"
#include "ui/LabelConfig.h"

// The game's button: one picture, tinted to show the pressed and disabled states, with an
// optional text on it, optional labels above and below it, and an optional lock after a press
// against double taps. `itemValue` tells a shared callback which button was touched.
class MenuItemPicture : public eng::MenuItemSprite {
  public:
    using Callback = std::function<void(eng::Object*)>;

    static MenuItemPicture* create(const std::string& pictureFile, const eng::Color3B& color,
                                   const Callback& callback);
    // With the settings' button colour.
    static MenuItemPicture* create(const std::string& pictureFile, const Callback& callback);
    ~MenuItemPicture() override;

    // `color` tints the pressed and the disabled picture.
    virtual bool initWithImage(const std::string& pictureFile, const eng::Color3B& color,
                               const Callback& callback);

    // Runs the callback, then locks the button for `enableDelay` seconds when that is set.
    void activate() override;
    void selected() override;
    void unselected() override;
    // Cancels a pending re-enable; a change of state updates the tint and the text's colour.
    void setEnabled(bool enabled) override;
    // Centres the picture in the item and places the labels around it.
    virtual void centerItems();

    // An empty text removes the text label; `recreate` makes a new label instead of reusing it.
    void setText(const std::string& text, bool recreate = false);
    // Stores the configuration; the label is made again unless only the colour changed.
    void setText(const std::string& text, const LabelConfig& config);
    void setTopLabel(const std::string& text, const LabelConfig& config);
    void setBottomLabel(const std::string& text, const LabelConfig& config);
    // The gap between the picture and the top or bottom label.
    void setLabelSpace(float space);
    void setLabelPositions();

    void setNormalColor(const eng::Color3B& color);
    void setSelectedColor(const eng::Color3B& color);
    void setDisabledColor(const eng::Color3B& color);
    // Also tint the children other than the labels.
    void setUpdateChildrenColor(bool update);
    [[nodiscard]] const eng::Color3B& getNormalColor() const { return normalColor_; }
    [[nodiscard]] const eng::Color3B& getSelectedColor() const { return selectedColor_; }
    [[nodiscard]] const eng::Color3B& getDisabledColor() const { return disabledColor_; }
    // The tint the picture has in the current state.
    [[nodiscard]] eng::Color3B currentTint() const;

    [[nodiscard]] eng::Label* getTextLabel() const { return textLabel_; }
    [[nodiscard]] eng::Label* getTopLabel() const { return topLabel_; }
    [[nodiscard]] eng::Label* getBottomLabel() const { return bottomLabel_; }
    [[nodiscard]] const LabelConfig& getLabelConfig() const { return labelConfig_; }
    [[nodiscard]] bool isEnablePending() const { return enablePending_; }

    // The scheduled end of the press lock.
    void enableAfterDelay(float dt);

    // Seconds the button stays disabled after a press; 0 for no lock. Screens use 0.3.
    float enableDelay = 0;
    // A number the screen attaches to the button and reads in its callback.
    int itemValue = 0;

  protected:
    void updateButtonColor();
    // Centres one picture in the item.
    void centerImage(eng::Node* image);
    [[nodiscard]] bool isOwnLabel(const eng::Node* node) const;
    // What setEnabled does, answering whether the state changed (subclasses add their colouring).
    bool changeEnabledState(bool enabled);

  private:
    void cancelPendingEnable();
    eng::Label* replaceLabel(eng::Ptr<eng::Label>& slot, const std::string& text,
                             const LabelConfig& config);

    eng::Color3B selectedColor_;
    eng::Color3B normalColor_ = eng::Color3B::WHITE;
    eng::Color3B disabledColor_;
    LabelConfig labelConfig_;
    eng::Ptr<eng::Label> textLabel_;
    eng::Ptr<eng::Label> topLabel_;
    eng::Ptr<eng::Label> bottomLabel_;
    float labelSpace_ = 0;
    bool updateChildrenColor_ = false;
    bool enablePending_ = false;
};
