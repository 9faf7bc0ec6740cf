#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "menus/DialogLayer.h"

namespace eng {
class DrawNode;
class Label;
}  // namespace eng

// A grid of flag buttons, one per interface language, each with the language's name in its own
// words beneath it; the current language's flag is ringed. The callback receives the chosen
// language's code, or an empty code when the dialog is closed with its close button or the back
// key.
class LanguageSelectionDialog : public DialogLayer {
  public:
    using Callback = std::function<void(const std::string& languageCode)>;

    static LanguageSelectionDialog* create(const Callback& callback);
    bool initWithCallback(const Callback& callback);

    // How many flags each row of the grid holds, top row first, for `count` languages.
    [[nodiscard]] static std::vector<int> rowSizes(int count);
    // A language's name in its own language, or its code when its table has none.
    [[nodiscard]] static std::string ownName(const std::string& languageCode);

    void onButtonPressed(eng::Object* sender);
    void back() override;

    [[nodiscard]] const std::map<int, std::string>& getLanguageByButton() const {
        return languageByButton;
    }
    // The name under the flag of the language at that position, or null.
    [[nodiscard]] eng::Label* getNameLabel(int position) const;
    // The ring around the current language's flag; null when the current language has no flag.
    [[nodiscard]] eng::DrawNode* getCurrentMarker() const { return currentMarker; }

  private:
    LanguageSelectionDialog() = default;
    void layOutGrid(int count);
    [[nodiscard]] eng::Node* flagAt(int position) const;
    void markCurrent(int position);

    std::map<int, std::string> languageByButton;
    std::map<int, eng::Label*> nameByButton;
    eng::DrawNode* currentMarker = nullptr;
    int currentPosition = -1;
    Callback callback;
};
