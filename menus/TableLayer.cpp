/*
 * Builds a table screen from one TableData and serves as the table widget's data source and
 * delegate. init() makes the cell cache and the text formatters, createUI() places the buttons and
 * the title, and createTable() fits the table into the height left below them. The widget then
 * asks back for row counts, heights and cell nodes, while scrolling, touches and sorting come in
 * through the callbacks. Sort order and scroll offset are kept in the TableData and read again
 * when a table is built. Rows and entry indices differ once the data is sorted, so cell nodes are
 * cached by entry index.
 */
#include "menus/TableLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/BaseScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TransitionFade.h"
#include "menus/SettingsLayer.h"
#include "menus/TableDialog.h"
#include "play/AnswerMark.h"
#include "play/KeyDigit.h"
#include "quiz/TableData.h"
#include "services/Cache.h"
#include "services/Localization.h"
#include "services/PlatformHelper.h"
#include "services/SoundEngine.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/NodeGeometry.h"
#include "ui/RichString.h"
#include "ui/Settings.h"

namespace {

const char* const kButtonSound = "button.mp3";

const std::string& currentLanguage() { return Localization::getInstance()->getCurrentLanguage(); }

const std::string& localize(const std::string& key) {
    return Localization::getInstance()->localize(key);
}

}  // namespace

BaseScene* TableLayer::sceneWithTableData(TableData* data) {
    TableLayer* layer = create(data);
    if (!layer) return nullptr;
    BaseScene* scene = BaseScene::createWithTag(LayerTag::TableScreen);
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

TableLayer* TableLayer::create(TableData* data) {
    return eng::createAutoreleased(new TableLayer(),
                                   [&](TableLayer* layer) { return layer->init(data); });
}

bool TableLayer::init(TableData* data) {
    if (!data || !BaseLayer::init()) return false;
    tableData = data;
    setName("TableLayer");
    itemCache = Cache::create(data->getNumberOfRows() * data->getNumberOfColumns() * 2);
    const Settings* look = Settings::settings();
    itemText = RichString::create("", look->getLabelCfg(3), 0.8f);
    headerText = RichString::create("", look->getLabelCfg(2), 1);
    // initTableParameters() uses both texts without a null check, so they must exist before
    // createUI() runs.
    if (!itemCache || !itemText || !headerText) return false;
    createUI();
    return true;
}

void TableLayer::createUI() {
    const eng::Size size = getContentSize();
    Layout layout(this);

    backButton = button("", kBackPicture, [this](eng::Object*) { back(); });
    layout.addExt(backButton, "back");
    layout.addConstraint(new CSUnderY("back", "status-bar-bottom", 0.01f));
    layout.addConstraint(new CSRightX("back", "left", 0.05f));

    settingsButton = button("", kSettingsPicture, [this](eng::Object*) { settings(); });
    layout.addExt(settingsButton, "settingsButton");
    layout.addConstraint(new CSLeftX("settingsButton", "right", 0.05f));
    layout.addConstraint(new CSAlignY("settingsButton", "back"));

    const std::string titleId = getTitleId();
    if (!titleId.empty()) {
        if (eng::Label* title = createLabel(localize(titleId), 4, 1)) {
            const float buttonHeight = backButton ? scaledSize(backButton).height : size.height;
            // The title is fitted into 63 % of the width and the height of the back button;
            // without that button the screen height is the limit.
            scaleNodeFull(title, 0.63f * size.width, buttonHeight);
            layout.addChild(title, "title");
            layout.addConstraint(new CSCenterX("title"));
            layout.addConstraint(new CSAlignY("title", "back"));
        }
    }
    // Positions are resolved here, before createTable(), which reads the bottom edges of the
    // buttons to find its own height.
    layout.layout();
    createTable();
}

void TableLayer::initTableParameters() {
    const Settings* look = Settings::settings();
    const LabelConfig& itemConfig = look->getLabelCfg(3);
    const LabelConfig& headerConfig = look->getLabelCfg(2);
    // The sample has a tall capital and a descender, so its height covers a full line of text; if
    // the label can't be made, the font size stands in. A sample 24 high gives rows of 36 and
    // headers of 40 after rounding up.
    const eng::Label* sample = createLabel("Wg", itemConfig, 1);
    const float textHeight = sample ? sample->getContentSize().height : itemConfig.fontSize;
    itemHeight = std::ceil(textHeight * 1.5f);
    headerHeight = std::ceil(itemHeight * 1.1f);
    tableFontSize = itemConfig.fontSize * 0.8f;
    itemText->setLabelConfig(itemConfig, 0.8f);
    itemWidthFactor = 1.5f;
    headerText->setLabelConfig(headerConfig, 1);
    headerWidthFactor = 1.5f;
}

void TableLayer::createTable() {
    initTableParameters();
    const eng::Size size = getContentSize();
    const float bannerTop = Settings::settings()->bannerTop;

    // The table reaches from the banner up to just below the buttons.
    float top = size.height - Settings::settings()->statusBarBottom;
    bool anyButton = false;
    for (const MenuItemPicture* item : {backButton, settingsButton}) {
        if (!item) continue;
        const float lower = leftBottomCorner(item).y;
        // The lower of the two buttons sets the limit; the first one found replaces the status bar
        // as the start value.
        top = anyButton ? std::min(top, lower) : lower;
        anyButton = true;
    }
    // With a height of 1000, buttons ending at 900 and a banner up to 50, the table gets 900 - 10
    // - 50 = 840. The bound of zero keeps a cramped screen from giving a negative height.
    const float height = std::max(0.0f, top - 0.01f * size.height - bannerTop);

    table = TableNode::create(this, {size.width, height}, tableFontSize);
    if (!table) return;
    // Has to come before getSortedInfo() below: on a first opening it sorts the data, and the
    // header is then marked with that sort.
    customizeTable(table);

    const auto [column, order] = tableData->getSortedInfo();
    // The order is handed over by its number, so TableData and TableNode must number their orders
    // alike.
    if (column >= 0) table->setColumnSortedStatus(column, static_cast<TableNode::SortOrder>(order));
    // An infinite or NaN offset fails this test and leaves the table at its own starting position.
    if (tableData->scrollPosition <= std::numeric_limits<float>::max())
        table->setScrollPosition(tableData->scrollPosition);

    table->delegate = this;
    table->setAnchorPoint({0, 0});
    table->setPosition(0, bannerTop);
    table->setName("table");
    addChild(table);
    table->loadHeaders();
    table->reloadData();
}

// Margins scale with the table's width and the row height, so initTableParameters() must have run.
// An override that leaves out the sort at the end also drops the default order of a first opening.
void TableLayer::customizeTable(TableNode* tableNode) {
    const float w = tableNode->getContentSize().width;
    const float h = itemHeight;
    tableNode->setItemMargins(0.03f * w, 0.05f * h, 0.015f * w, 0.05f * h, -1);
    tableNode->setHeaderLeftRightMargins(0.03f * w, 0.03f * w);
    tableNode->setSeparatorOffsets(0.03f * w, 0);
    tableNode->setTouchedItemColor({203, 234, 255}, 170);
    // A table opened for the first time is sorted by its first column, ascending.
    if (tableData->getSortedInfo().first < 0) tableData->sortData(0, TableData::Ascending);
}

float TableLayer::getItemHeight(TableNode* /*tableNode*/) { return itemHeight; }

int TableLayer::getNumberOfItems(TableNode* /*tableNode*/) { return tableData->getNumberOfRows(); }

int TableLayer::getNumberOfColumns(TableNode* /*tableNode*/) {
    return tableData->getNumberOfColumns();
}

float TableLayer::getHeaderHeight(TableNode* /*tableNode*/) { return headerHeight; }

std::vector<float> TableLayer::getColumnRelativeWidths(TableNode* /*tableNode*/) {
    return {1.0f, 0.5f};
}

// A row is first turned into the index of its entry, since an entry can move to another row when
// the sort changes. The node then comes from the cache, from getCustomItemContent() or from the
// rich text, tried in that order.
eng::Node* TableLayer::getItemContent(TableNode* /*tableNode*/, const eng::Size& size, int row,
                                      int column) {
    const int index = tableData->convertRowToIndex(row, currentLanguage());
    // Entry 7, column 1 of a two-column table gets key 15. As the row is not in the key, a custom
    // cell must not show anything that depends on its row.
    const int key = column + index * tableData->getNumberOfColumns();
    if (auto* cached = dynamic_cast<eng::Node*>(itemCache->findObject(key))) {
        // A cached node may still hang in the cell it was last shown in and must be detached
        // before it gets a new parent. False skips the cleanup, because the node will be used
        // again.
        if (cached->getParent()) cached->removeFromParent(false);
        return cached;
    }
    const std::string text = tableData->getItemStringAtIndex(index, column);
    eng::Node* node = getCustomItemContent(row, column, text, size);
    if (!node) {
        itemText->setString(localize(text));
        node = itemText->createNodeWithObjects(nullptr, size.width * itemWidthFactor, 0);
    }
    // A failed node is not cached, so the next request for the cell tries again.
    if (!node) return nullptr;
    itemCache->addObject(key, node);
    return node;
}

eng::Node* TableLayer::getHeaderContent(TableNode* /*tableNode*/, const eng::Size& size,
                                        int column) {
    const std::string text = tableData->getHeaderString(column);
    if (eng::Node* custom = getCustomHeaderContent(column, text, size)) return custom;
    headerText->setString(localize(text));
    return headerText->createNodeWithObjects(nullptr, size.width * headerWidthFactor, 0);
}

eng::Node* TableLayer::getCustomHeaderContent(int /*column*/, const std::string& /*text*/,
                                              const eng::Size& /*size*/) {
    return nullptr;
}

eng::Node* TableLayer::getCustomItemContent(int /*row*/, int /*column*/,
                                            const std::string& /*text*/,
                                            const eng::Size& /*size*/) {
    return nullptr;
}

bool TableLayer::canSortColumn(int column) {
    return tableData->canSortColumn(column, currentLanguage());
}

// Only the data is reordered here; the reload then asks for the rows again and can reuse cached
// nodes in their new places.
void TableLayer::sortData(int column, bool ascending) {
    tableData->sortData(column, ascending ? TableData::Ascending : TableData::Descending);
    if (table) table->reloadData();
}

void TableLayer::onTableScrolled(TableNode* /*tableNode*/, const eng::Vec2& position) {
    tableData->scrollPosition = position.y;
}

void TableLayer::onTableItemTouched(TableNode* /*tableNode*/, int row) {
    // The test comes before the sound, so a touch while a card is open stays silent.
    if (getChildByTag(kDialogTag)) return;  // a card is open already
    SoundEngine::getInstance()->playEffect(kButtonSound);
    if (TableDialog* card = TableDialog::create(tableData, row))
        addChild(card, kDialogZOrder, kDialogTag);
}

void TableLayer::back() {
    SoundEngine::getInstance()->playEffect(kButtonSound);
    BaseLayer::previousScene(0.5f);
}

void TableLayer::settings() {
    SoundEngine::getInstance()->playEffect(kButtonSound);
    // Pushed over this screen, which is still there when the settings screen pops itself.
    if (BaseScene* scene = SettingsLayer::scene(true))
        eng::Stage::instance().pushScene(eng::TransitionFade::create(0.3f, scene));
}

void TableLayer::onKeyPressed(eng::KeyCode key, eng::Event* /*event*/) {
    // The table gets each key first, and only a key it does not use can sort. Digit 1 means column
    // 0; digit 0 gives -1 and is ignored, as is a digit past the last column.
    if (table && table->keyPressed(key)) {
        // The frame on the chosen row now shows what Enter opens.
        eng::FocusNavigator::instance().clearFocus();
        return;
    }
    const int column = eng::digitOfKey(key) - 1;
    if (!table || column < 0 || column >= getNumberOfColumns(table) || !canSortColumn(column))
        return;
    table->onHeaderPressed(column);
}

void TableLayer::onBackPressed() { back(); }

void TableLayer::onEnter() {
    BaseLayer::onEnter();
    keyboardInUseListener = eng::Stage::instance().getEventDispatcher()->addCustomEventListener(
        eng::FocusNavigator::kKeyboardInUseEvent, [this](eng::EventCustom*) {
            showSortKeys(eng::FocusNavigator::instance().isKeyboardInUse());
        });
    // Brings the badges in line at once, without waiting for the first event.
    showSortKeys(eng::FocusNavigator::instance().isKeyboardInUse());
}

void TableLayer::onExit() {
    // The listener's lambda holds a pointer to this screen, so it is removed on leaving; onEnter()
    // registers a fresh one each time.
    if (keyboardInUseListener)
        eng::Stage::instance().getEventDispatcher()->removeEventListener(keyboardInUseListener);
    keyboardInUseListener = nullptr;
    BaseLayer::onExit();
}

void TableLayer::showSortKeys(bool shown) {
    if (!table) return;
    const std::vector<TableNode::ColumnInfo>& columns = table->getColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        eng::Node* header = columns[i].header;
        if (!header) continue;
        const int digit = static_cast<int>(i) + 1;
        if (!shown || digit > 9 || !canSortColumn(static_cast<int>(i))) {
            KeyDigit::remove(header);
            continue;
        }
        const eng::Size size = header->getContentSize();
        const float diameter = std::min(size.height * 0.8f, AnswerMark::diameterFor(size.height));
        // Starts at the right edge, for a header with no icons, and moves to the leftmost icon.
        // The loop does not ask which icon is visible, so the badge keeps its place when the sort
        // changes.
        float arrow = size.width;
        for (const eng::Label* icon :
             {columns[i].ascendingIndicator.get(), columns[i].descendingIndicator.get(),
              columns[i].unsortedIndicator.get()}) {
            if (icon) arrow = std::min(arrow, icon->getBoundingBox().minX());
        }
        // With the leftmost icon at 100 and a diameter of 20, the badge is placed at x 87.
        KeyDigit::attachAt(header, digit, {arrow - diameter * 0.65f, size.height / 2}, diameter);
    }
}

void TableLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    PlatformHelper::setScreenForStats(tableData->name.empty() ? "Table" : tableData->name);
}
