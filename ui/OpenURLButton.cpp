/*
 * Builds a picture button whose press plays a sound and passes the stored address and title to the
 * platform helper.
 */
#include "ui/OpenURLButton.h"

#include "services/PlatformHelper.h"
#include "services/SoundEngine.h"
#include "ui/Settings.h"

OpenURLButton* OpenURLButton::create(const std::string& text, const std::string& url,
                                     const std::string& title, const LabelConfig& config,
                                     const std::string& picture) {
    return eng::createAutoreleased(new OpenURLButton, [&](OpenURLButton* button) {
        return button->initWithText(text, url, title, config, picture);
    });
}

bool OpenURLButton::initWithText(const std::string& text, const std::string& url,
                                 const std::string& title, const LabelConfig& config,
                                 const std::string& picture) {
    // The callback reads url_ and title_ only when it runs, so they can be filled in after the
    // base class is set up. When that setup fails, the text, delay and address stay unset.
    if (!initWithImage(picture, Settings::settings()->buttonColor,
                       [this](eng::Object*) { openURL(); })) {
        return false;
    }
    setText(text, config);
    enableDelay = kEnableDelay;
    url_ = url;
    title_ = title;
    return true;
}

void OpenURLButton::openURL() {
    SoundEngine::getInstance()->playEffect("button.mp3");
    PlatformHelper::openURL(url_, title_);
}
