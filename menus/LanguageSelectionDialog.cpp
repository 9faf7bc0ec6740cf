#include "menus/LanguageSelectionDialog.h"

#include <algorithm>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "ui/LabelHelpers.h"
#include "ui/MenuItemPicture.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"

namespace {

// The colour of the current language's ring and name.
constexpr eng::Color3B kCurrentColour{255, 200, 61};

}  // namespace

LanguageSelectionDialog* LanguageSelectionDialog::create(const Callback& callback) {
    return eng::createAutoreleased(new LanguageSelectionDialog, [&](LanguageSelectionDialog* d) {
        return d->initWithCallback(callback);
    });
}

std::string LanguageSelectionDialog::ownName(const std::string& languageCode) {
    const StringTable* table = Localization::getInstance()->tableForLanguage(languageCode);
    if (!table) return languageCode;
    auto found = table->find("language-name");
    return found == table->end() ? languageCode : found->second;
}

bool LanguageSelectionDialog::initWithCallback(const Callback& onChosen) {
    // With a close button of its own: the desktop has no back key on the screen, and the button
    // covers the dimmed back button of the screen beneath.
    if (!init(true, true)) return false;
    setName("LanguageSelectionDialog");
    callback = onChosen;
    const std::string& current = Settings::settings()->language;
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
        // The name in its own language and type: "日本語" in the Japanese face, whatever the
        // interface language.
        if (eng::Label* name = createLabel(ownName(code), 2, 1.0f)) {
            name->setTextLanguage(code);
            name->setColor(code == current ? kCurrentColour : eng::Color3B::WHITE);
            name->setName("name-" + code);
            content->addChild(name);
            nameByButton[position] = name;
        }
        if (code == current) markCurrent(position);
        ++position;
    }
    layOutGrid(position);
    return true;
}

eng::Label* LanguageSelectionDialog::getNameLabel(int position) const {
    auto found = nameByButton.find(position);
    return found == nameByButton.end() ? nullptr : found->second;
}

eng::Node* LanguageSelectionDialog::flagAt(int position) const {
    auto found = languageByButton.find(position);
    return found == languageByButton.end() ? nullptr
                                           : dialogMenu->getChildByName("lang-" + found->second);
}

void LanguageSelectionDialog::markCurrent(int position) {
    eng::DrawNode* ring = eng::DrawNode::create();
    ring->setName("current-language");
    content->addChild(ring, -1);
    currentMarker = ring;
    currentPosition = position;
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

// Rows of cells (a flag with its name beneath) with equal gaps between the close button, the
// rows and the banner area, and in each row equal gaps between the screen's edges and the
// flags. Where the cells would come closer than the minimum gap, flags and names shrink alike.
void LanguageSelectionDialog::layOutGrid(int count) {
    if (count == 0) return;
    const eng::Size screen = content->getContentSize();
    const float minGap = kMinimumTextGap * screen.width;
    const float top = (dialogBackButton ? leftBottomCorner(dialogBackButton).y
                                        : Settings::settings()->statusBarBottom) -
                      minGap;
    // Without a banner the grid may reach down to the screen's foot.
    const float bottom = Settings::settings()->hasBanner ? Settings::settings()->bannerTop : minGap;
    const std::vector<int> rows = rowSizes(count);
    const int widest = *std::max_element(rows.begin(), rows.end());

    eng::Size flag;
    float nameHeight = 0;
    for (int position = 0; position < count; ++position) {
        if (eng::Node* item = flagAt(position)) {
            flag.width = std::max(flag.width, item->getContentSize().width);
            flag.height = std::max(flag.height, item->getContentSize().height);
        }
        if (eng::Label* name = getNameLabel(position))
            nameHeight = std::max(nameHeight, name->getContentSize().height);
    }
    const float space = 0.25f * minGap;
    const float cell = flag.height + space + nameHeight;
    const auto rowCount = static_cast<float>(rows.size());
    float scale = std::min(1.0f, (top - bottom - (rowCount + 1) * minGap) / (rowCount * cell));
    scale = std::min(scale, (screen.width - static_cast<float>(widest + 1) * minGap) /
                                (static_cast<float>(widest) * flag.width));
    scale = std::max(scale, 0.1f);
    const float gapY = (top - bottom - rowCount * cell * scale) / (rowCount + 1);

    float rowTop = top - gapY;
    int position = 0;
    for (int size : rows) {
        const float flagWidth = flag.width * scale;
        const float gapX =
            (screen.width - static_cast<float>(size) * flagWidth) / static_cast<float>(size + 1);
        for (int i = 0; i < size; ++i, ++position) {
            const float x =
                gapX * static_cast<float>(i + 1) + flagWidth * (static_cast<float>(i) + 0.5f);
            const eng::Vec2 centre{x, rowTop - flag.height * scale / 2};
            if (eng::Node* item = flagAt(position)) {
                item->setScale(scale);
                item->setPosition(centre);
            }
            if (eng::Label* name = getNameLabel(position)) {
                name->setAnchorPoint({0.5f, 1});
                // As large as the flag's scale allows, and narrow enough for the next column.
                const float width = name->getContentSize().width;
                const float room = gapX + flagWidth - minGap;
                name->setScale(width > 0 ? std::min(scale, room / width) : scale);
                name->setPosition({x, rowTop - (flag.height + space) * scale});
            }
            if (currentMarker && position == currentPosition) {
                const float radius = flagWidth / 2 + std::max(2.0f, 0.5f * minGap);
                currentMarker->setContentSize({2 * radius, 2 * radius});
                currentMarker->setAnchorPoint({0.5f, 0.5f});
                currentMarker->setPosition(centre);
                currentMarker->clear();
                currentMarker->drawDot(
                    {radius, radius}, radius,
                    eng::Color4F(kCurrentColour.r / 255.0f, kCurrentColour.g / 255.0f,
                                 kCurrentColour.b / 255.0f, 1));
            }
        }
        rowTop -= cell * scale + gapY;
    }
}

void LanguageSelectionDialog::onButtonPressed(eng::Object* sender) {
    SoundEngine::getInstance()->playEffect("button.mp3");
    auto* button = dynamic_cast<MenuItemPicture*>(sender);
    if (!button) return;
    auto found = languageByButton.find(button->itemValue);
    // A number with no recorded language is reported as an empty code, like a cancelled dialog.
    if (callback) callback(found == languageByButton.end() ? std::string() : found->second);
    // Calls closeDialog and not back, since back would invoke the callback a second time with an
    // empty code.
    closeDialog();
}

void LanguageSelectionDialog::back() {
    if (callback) callback(std::string());
    DialogLayer::back();
}
