#pragma once

#include <functional>
#include <string>

#include "menus/DialogLayer.h"

// Asks "Do you want to reset all progress?" (with what is reset in brackets when a title is
// given) with a yes and a no button. The callback receives true for yes, false for no or the
// back key.
class ResetProgressDialog : public DialogLayer {
  public:
    using Callback = std::function<void(bool yes)>;

    static ResetProgressDialog* create(const Callback& callback, const std::string& title);
    bool initWithCallback(const Callback& callback, const std::string& title);

    // The question as shown.
    [[nodiscard]] static std::string questionText(const std::string& title);

    void onButtonPressed(eng::Object* sender);
    void back() override;

  private:
    ResetProgressDialog() = default;

    Callback callback;
};
