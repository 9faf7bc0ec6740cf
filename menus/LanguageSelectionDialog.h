#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "menus/DialogLayer.h"

// A grid of flag buttons, one per interface language. The callback receives the chosen
// language's code, or an empty code when the dialog is closed with the back key.
class LanguageSelectionDialog : public DialogLayer {
  public:
    using Callback = std::function<void(const std::string& languageCode)>;

    static LanguageSelectionDialog* create(const Callback& callback);
    bool initWithCallback(const Callback& callback);

    // How many flags each row of the grid holds, top row first, for `count` languages.
    [[nodiscard]] static std::vector<int> rowSizes(int count);

    void onButtonPressed(eng::Object* sender);
    void back() override;

    [[nodiscard]] const std::map<int, std::string>& getLanguageByButton() const {
        return languageByButton;
    }

  private:
    LanguageSelectionDialog() = default;
    void layOutGrid(int count);

    std::map<int, std::string> languageByButton;
    Callback callback;
};
