/*
 * Shows promoted entries as captioned picture buttons, two to a row, in the order the remote
 * configuration asks for. A button carries its position in `itemValue`, and `keyByButton` turns
 * that position back into the entry's key. A tap logs the key, opens its store page and passes it
 * to the callback before the dialog closes; going back passes an empty string instead.
 */
#include "menus/PromoDialog.h"

#include "engine/scene/Stage.h"
#include "menus/RemoteOrder.h"
#include "services/Analytics.h"
#include "services/Localization.h"
#include "services/PlatformHelper.h"
#include "services/RemoteConfig.h"
#include "ui/Constraints.h"
#include "ui/Layout.h"
#include "ui/ListConstraints.h"
#include "ui/MenuItemPicture.h"
#include "ui/NodeGeometry.h"

PromoDialog* PromoDialog::create(const Callback& callback) {
    return eng::createAutoreleased(new PromoDialog,
                                   [&](PromoDialog* d) { return d->initWithCallback(callback); });
}

std::vector<PromoEntry> PromoDialog::orderedEntries() {
    return RemoteOrder::apply(Settings::settings()->promoEntries, RemoteConfig::getPromoOrder(),
                              [](const PromoEntry& entry) { return entry.key; });
}

bool PromoDialog::initWithCallback(const Callback& onChosen) {
    if (!init(false, true)) return false;
    setName("PromoDialog");
    callback = onChosen;
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    LabelConfig caption = Settings::settings()->getLabelCfg(2);
    caption.color = {255, 255, 255};

    std::vector<PromoEntry> entries = orderedEntries();
    // The cut comes after the ordering, so the remote order also decides which entries are
    // dropped.
    if (entries.size() > kMaxButtons) entries.resize(kMaxButtons);
    int position = 0;
    for (const PromoEntry& entry : entries) {
        MenuItemPicture* button = MenuItemPicture::create(
            "promo/" + entry.picture, [this](eng::Object* sender) { onButtonPressed(sender); });
        // An entry without a button uses up no position: names and keys run from 0 without a gap,
        // and `layOutButtons` finds a child for each name below the count.
        if (!button) continue;
        button->itemValue = position;
        keyByButton[position] = entry.key;
        dialogMenu->addChild(button);
        button->setLabelSpace(0.01f * visible.height);
        button->setBottomLabel(Localization::getInstance()->localize(entry.title), caption);
        scaleNode(button, 0.4f * visible.width);
        button->setName(std::to_string(position));
        ++position;
    }
    layOutButtons(position);
    return true;
}

void PromoDialog::layOutButtons(int count) {
    Layout layout(content);
    for (int i = 0; i < count; ++i) {
        const std::string name = std::to_string(i);
        layout.addExt(dialogMenu->getChildByName(name), name);
    }
    std::string firstOfPreviousRow;
    // With three buttons, "0" and "1" share the first row, and "2" is centred alone beneath "0".
    for (int first = 0; first < count; first += 2) {
        const std::string left = std::to_string(first);
        if (first + 1 < count) {
            const std::string right = std::to_string(first + 1);
            layout.addConstraint(new CSSameDistanceX({"left", left, right, "right"}));
            layout.addConstraint(new CSAlignY(left, right));
        } else {
            layout.addConstraint(new CSCenterX(left));
        }
        if (!firstOfPreviousRow.empty())
            layout.addConstraint(new CSUnderY(left, firstOfPreviousRow, 0.1f));
        firstOfPreviousRow = left;
    }
    // The block reaches from the first row's left button to the last row's; with a single row both
    // names are "0".
    if (count > 0)
        layout.addConstraint(
            new CSEdgesBetweenEdgesY("0", firstOfPreviousRow, "status-bar-bottom", "banner-top"));
    layout.layout();
}

void PromoDialog::onButtonPressed(eng::Object* sender) {
    auto* button = dynamic_cast<MenuItemPicture*>(sender);
    if (!button) return;
    const int value = button->itemValue;
    auto found = keyByButton.find(value);
    const std::string key = found == keyByButton.end() ? std::string() : found->second;
    // Positions start at 0 in the dialog but at 1 in the logged event.
    Analytics::logAppSelectedEvent(key, value + 1);
    PlatformHelper::showStore(key);
    if (callback) callback(key);
    closeDialog();
}

void PromoDialog::back() {
    if (callback) callback(std::string());
    DialogLayer::back();
}
