#pragma once

#include <string>

#include "engine/core/Ptr.h"
#include "engine/scene/Sprite.h"
#include "services/IntValue.h"
#include "ui/MenuItemPicture.h"
#include "ui/ValueConnection.h"

// A switch: a picture button that shows a second picture in its "on" state. It can follow an
// `IntValue` (on when the value is not 0), as the sound switch does.
class MenuItemPictureToggle : public MenuItemPicture, public IntValueChangeListener {
  public:
    static MenuItemPictureToggle* create(const std::string& pictureFile,
                                         const std::string& togglePictureFile,
                                         const eng::Color3B& color, const Callback& callback);
    // With the settings' button colour.
    static MenuItemPictureToggle* create(const std::string& pictureFile,
                                         const std::string& togglePictureFile,
                                         const Callback& callback);
    ~MenuItemPictureToggle() override;

    using MenuItemPicture::initWithImage;
    virtual bool initWithImage(const std::string& pictureFile, const std::string& togglePictureFile,
                               const eng::Color3B& color, const Callback& callback);

    void setState(bool on);
    [[nodiscard]] bool getState() const { return state_; }
    // Follows `value` from now on (null only disconnects) and takes its current state.
    void connectWithValue(IntValue* value);
    [[nodiscard]] IntValue* connectedValue() const { return intValue_.get(); }
    void onValueChanged(int newValue) override;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void centerItems() override;

    [[nodiscard]] eng::Sprite* getToggleImage() const { return toggleImage_; }

  private:
    void updateVisibility();

    ValueConnection intValue_{this};
    eng::Ptr<eng::Sprite> toggleImage_;
    bool state_ = false;
};
