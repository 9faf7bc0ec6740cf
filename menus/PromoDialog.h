#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "menus/DialogLayer.h"
#include "ui/Settings.h"

// Buttons for the maker's other applications (at most six, two a row), in the order the remote
// "promo" value asks for. A touch opens the application's store page. The callback receives
// the touched application's key, or an empty key when the dialog is closed with the back key.
class PromoDialog : public DialogLayer {
  public:
    using Callback = std::function<void(const std::string& key)>;

    static constexpr std::size_t kMaxButtons = 6;

    static PromoDialog* create(const Callback& callback);
    bool initWithCallback(const Callback& callback);

    // The promotion list of the settings in the order of the remote "promo" value.
    [[nodiscard]] static std::vector<PromoEntry> orderedEntries();

    void onButtonPressed(eng::Object* sender);
    void back() override;

    [[nodiscard]] const std::map<int, std::string>& getKeyByButton() const { return keyByButton; }

  private:
    PromoDialog() = default;
    void layOutButtons(int count);

    std::map<int, std::string> keyByButton;
    Callback callback;
};
