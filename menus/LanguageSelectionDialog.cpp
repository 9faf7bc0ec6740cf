#include "menus/LanguageSelectionDialog.h"

#include <algorithm>

#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "ui/Constraints.h"
#include "ui/Layout.h"
#include "ui/ListConstraints.h"
#include "ui/MenuItemPicture.h"

LanguageSelectionDialog* LanguageSelectionDialog::create(const Callback& callback) {
    return eng::createAutoreleased(new LanguageSelectionDialog, [&](LanguageSelectionDialog* d) {
        return d->initWithCallback(callback);
    });
}

bool LanguageSelectionDialog::initWithCallback(const Callback& onChosen) {
    if (!init(false, true)) return false;
    setName("LanguageSelectionDialog");
    callback = onChosen;
    const std::vector<std::string>& languages = Localization::getInstance()->getLanguages();
    int position = 0;
    for (const std::string& code : languages) {
        MenuItemPicture* flag = MenuItemPicture::create(
            "lang/" + code + ".png", [this](eng::Object* sender) { onButtonPressed(sender); });
        if (!flag) continue;
        flag->itemValue = position;
        // Scripts tap a flag by its language ("lang-ja"); the layout knows it by its position.
        flag->setName("lang-" + code);
        languageByButton[position] = code;
        dialogMenu->addChild(flag);
        ++position;
    }
    layOutGrid(position);
    return true;
}

std::vector<int> LanguageSelectionDialog::rowSizes(int count) {
    // Rows of four, but of three (or two) where four would leave a lonely flag or an uneven look.
    auto perRow = [count](int row) {
        if ((count >= 0 && count <= 3) || (count >= 7 && count <= 9) || count == 11 || count == 12)
            return 3;
        if (count >= 4 && count <= 6) return 2;
        if (count == 10 || count == 13) return row <= 1 ? 4 : 3;
        if (count == 14 || count == 17) return row <= 2 ? 4 : 3;
        if (count == 18 || count == 21) return row <= 3 ? 4 : 3;
        return 4;
    };
    std::vector<int> rows;
    for (int placed = 0, row = 1; placed < count; ++row) {
        int size = std::min(perRow(row), count - placed);
        rows.push_back(size);
        placed += size;
    }
    return rows;
}

void LanguageSelectionDialog::layOutGrid(int count) {
    Layout layout(content);
    for (const auto& child : dialogMenu->getChildren()) {
        auto* flag = dynamic_cast<MenuItemPicture*>(child.get());
        if (flag) layout.addExt(flag, std::to_string(flag->itemValue));
    }
    std::vector<std::string> firstOfRows = {"status-bar-bottom"};
    int next = 0;
    for (int size : rowSizes(count)) {
        const std::string first = std::to_string(next);
        std::vector<std::string> row = {"left"};
        for (int i = 0; i < size; ++i) {
            const std::string name = std::to_string(next + i);
            if (i > 0) layout.addConstraint(new CSAlignY(name, first));
            row.push_back(name);
        }
        row.push_back("right");
        layout.addConstraint(new CSSameDistanceX(row));
        firstOfRows.push_back(first);
        next += size;
    }
    firstOfRows.push_back("banner-top");
    layout.addConstraint(new CSSameDistanceY(firstOfRows));
    layout.layout();
}

void LanguageSelectionDialog::onButtonPressed(eng::Object* sender) {
    SoundEngine::getInstance()->playEffect("button.mp3");
    auto* button = dynamic_cast<MenuItemPicture*>(sender);
    if (!button) return;
    auto found = languageByButton.find(button->itemValue);
    if (callback) callback(found == languageByButton.end() ? std::string() : found->second);
    closeDialog();
}

void LanguageSelectionDialog::back() {
    if (callback) callback(std::string());
    DialogLayer::back();
}
