/*
 * Shows one table row as a card that a touch closes. init() fetches the row's entry in the current
 * language, has createContent() build the card, fits it between the status bar and the banner, and
 * adds an article button when the table's flags ask for one. While the dialog is on stage, a touch
 * listener tied to the content handles touches; onEnter() adds it and onExit() removes it.
 */
#include "menus/TableDialog.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "quiz/DataEntry.h"
#include "quiz/QuizModeCatalogue.h"
#include "quiz/TableData.h"
#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/Layout.h"
#include "ui/MenuItemPicture.h"
#include "ui/NodeGeometry.h"
#include "ui/RichString.h"
#include "ui/Settings.h"
#include "ui/WikiButton.h"

namespace {

// One text of the entry as a centred rich text, fitted into a share of the card.
eng::Node* cardText(RichString& text, const DataEntry& entry, const std::string& key,
                    const eng::Size& card, float heightShare) {
    // The caller's rich text is reused for each key, so its string is replaced before a new node
    // is made from it.
    text.setString(Localization::getInstance()->localize(entry.valueWithKey(key)));
    eng::Node* node = text.createNodeWithObjects(nullptr, card.width, 0);
    if (!node) return nullptr;
    node->setAnchorPoint({0.5f, 0.5f});
    // On a card of 400 by 400, a height share of 0.75 gives the text a box of 360 by 300.
    fitNode(node, 0.9f * card.width, heightShare * card.height, 1);
    return node;
}

}  // namespace

TableDialog* TableDialog::create(TableData* tableData, int row) {
    return eng::createAutoreleased(
        new TableDialog(), [&](TableDialog* dialog) { return dialog->init(tableData, row); });
}

bool TableDialog::init(TableData* data, int tableRow) {
    // Missing data is refused before the base class sets anything up.
    if (!data || !DialogLayer::init(true, true)) return false;
    setName("TableDialog");
    // Routes the base dialog's back button through this class, so that it clicks before closing.
    if (dialogBackButton)
        dialogBackButton->setCallback([this](eng::Object* sender) { onButtonPressed(sender); });
    setAnimationType(Animation::Fade);
    tableData = data;
    row = tableRow;
    setAnimationDelay(0);

    const eng::Size screen = eng::Stage::instance().getVisibleSize();
    const float bannerTop = Settings::settings()->bannerTop;
    // With a screen of 1000 by 600, a status bar of 20 and a banner top of 50, the box is 950 by
    // 530 and the card's centre lies at height 50 + 265 = 315.
    const eng::Size box(0.95f * screen.width, screen.height - getStatusBarHeight() - bannerTop);

    DataEntry* entry = data->getDataEntry(row, Localization::getInstance()->getCurrentLanguage());
    // Returning true keeps the dialog alive, so it can still be opened and closed without a card.
    if (!entry) return true;  // nothing to show: the dialog stays empty
    eng::Node* card = createContent(entry, box);
    if (!card) return true;
    scaleNodeFull(card, box);
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(screen.width / 2, bannerTop + box.height / 2);
    card->setName("card");
    content->addChild(card);
    // Comes after the card is placed, because the button is laid out against it.
    if (data->flags & QuizModeFlags::kArticleLink) addWikiButton(entry, card);
    return true;
}

// Builds the card at its picture's own size; init() scales the result. Without the picture there
// is no card, while without the rich text the bare card is returned.
eng::Node* TableDialog::createContent(DataEntry* entry, const eng::Size& /*size*/) {
    eng::Sprite* card = eng::Sprite::create(kCardPicture);
    if (!card) return nullptr;
    card->setCascadeOpacityEnabled(true);
    const eng::Size cardSize = card->getContentSize();

    RichString* text = RichString::create("", Settings::settings()->getLabelCfg(3), 1.3f);
    if (!text) return card;
    // Set before the texts are made, since both nodes come from this one object.
    text->centered = true;
    // The picture may take 0.75 of the card's height and the name 0.15, which leaves a tenth for
    // the gap and the margins.
    eng::Node* picture = cardText(*text, *entry, "picture", cardSize, 0.75f);
    eng::Node* name = cardText(*text, *entry, "name", cardSize, 0.15f);

    Layout layout(card);
    if (picture) layout.addChild(picture, "1");
    if (name) layout.addChild(name, "2");
    layout.addConstraint(new CSUnder("2", "1", 0.08f));
    layout.addConstraint(new CSCenterX("1"));
    layout.addConstraint(new CSCenterEdgesY("1", "2"));
    layout.layout();
    return card;
}

void TableDialog::addWikiButton(DataEntry* entry, eng::Node* card) {
    WikiButton* wiki = WikiButton::create(entry);
    if (!wiki) return;
    dialogMenu->addChild(wiki);
    // A second layout, over the content: the card is already in its place there, and only the
    // button still needs one.
    Layout layout(content);
    layout.addExt(wiki, "wiki");
    layout.addExtFixed(card, "content");
    layout.addConstraint(new CSLeftX("wiki", "right", 0.1f));
    layout.addConstraint(new CSBetweenEdgesY("wiki", "content", "banner-top"));
    layout.layout();
}

// Returns true even when touchCloses is off, so the listener claims the touch and nothing behind
// the dialog receives it.
bool TableDialog::onTouchBegan() {
    if (touchCloses) closeDialog();
    return true;
}

void TableDialog::onButtonPressed(eng::Object* /*sender*/) {
    SoundEngine::getInstance()->playEffect("button.mp3");
    closeDialog();
}

void TableDialog::onEnter() {
    DialogLayer::onEnter();
    // Asked before the dialog's own listener (the content is drawn over it), after the buttons.
    eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
    // Entering again with a listener still registered would leave two of them, each answering the
    // same touch.
    if (cardTouchListener_) events->removeEventListener(cardTouchListener_);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) { return onTouchBegan(); };
    events->addEventListenerWithSceneGraphPriority(listener, content);
    // Kept so that onExit() can remove exactly this listener.
    cardTouchListener_ = listener;
}

void TableDialog::onExit() {
    // Its callback captures this dialog, so it must not outlast the dialog's time on stage.
    // Clearing the pointer lets the next onEnter() start afresh.
    if (cardTouchListener_) {
        eng::Stage::instance().getEventDispatcher()->removeEventListener(cardTouchListener_);
        cardTouchListener_ = nullptr;
    }
    DialogLayer::onExit();
}
