#pragma once

#include <string>

#include "ui/LabelConfig.h"
#include "ui/MenuItemPicture.h"

// A picture button that asks the host application to open a web address: the host gets the
// base address and the article title and opens the address made of both.
class OpenURLButton : public MenuItemPicture {
  public:
    // Null when the picture cannot be loaded. The button carries `text` in `config`, is tinted
    // with the settings' button colour and stays locked for 0.2 s after a press.
    static OpenURLButton* create(const std::string& text, const std::string& url,
                                 const std::string& title, const LabelConfig& config,
                                 const std::string& picture);

    bool initWithText(const std::string& text, const std::string& url, const std::string& title,
                      const LabelConfig& config, const std::string& picture);

    [[nodiscard]] const std::string& getUrl() const { return url_; }
    [[nodiscard]] const std::string& getTitle() const { return title_; }

    static constexpr float kEnableDelay = 0.2f;

  protected:
    OpenURLButton() = default;

  private:
    void openURL();

    std::string url_;
    std::string title_;
};
