/*
 * The tests open the flag table of a mode and check it through taps, drags, keys and the back key.
 * The fixture keeps the open layer in one pointer, and its helpers read rows, headers and the card
 * through it, so a screen has to be opened before they are used. Sort order and scroll offset
 * belong to the mode's data rather than to the screen, which is why several tests open a second
 * screen and compare. Row widgets exist just for the part of the list in view, so a row must be
 * scrolled into view before its name is read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/BaseScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/Label.h"
#include "menus/MainMenuLayer.h"
#include "menus/TableDialog.h"
#include "menus/TableLayer.h"
#include "play/AnswerMark.h"
#include "play/KeyDigit.h"
#include "quiz/Player.h"
#include "quiz/QuizModeCatalogue.h"
#include "quiz/TableData.h"
#include "services/Cache.h"
#include "services/CacheManager.h"
#include "tests/menus/support/MenuStage.h"
#include "tests/support/ForgetProgress.h"
#include "ui/NodeGeometry.h"
#include "ui/ParameterSet.h"
#include "ui/TableItem.h"
#include "ui/WikiButton.h"

namespace {

// The table screen on the menu stage, with the Japanese and Turkish texts besides English and
// German.
class TableLayerTest : public MenuStage {
  protected:
    void SetUp() override {
        MenuStage::SetUp();
        // A static local is set up once per run, at the first SetUp, so the files are not loaded
        // again for later tests. Each language has a main file and a second one ending in "-var".
        static const bool loaded = [] {
            for (const char* code : {"ja", "tr"}) {
                Localization::getInstance()->loadLocale(
                    code, std::string("localization/") + code + ".strings");
                Localization::getInstance()->loadLocale(
                    code, std::string("localization/") + code + "-var.strings");
            }
            return true;
        }();
        (void)loaded;
    }
    void TearDown() override {
        // The language sits in the shared settings, so it goes back to English before the stage is
        // taken down, also after a test that failed halfway.
        setLanguage("en");
        MenuStage::TearDown();
    }
    static void setLanguage(const std::string& code) {
        Settings::settings()->setLanguage(code, false);
    }

    static TableData* mode(const std::string& name = "AfricaTable") {
        // Null if the name is unknown to the player or belongs to a mode that is not a table.
        return dynamic_cast<TableData*>(Player::player()->quizModeWithName(name));
    }
    // Shows the table screen of a mode and lets its entrance finish.
    TableLayer* open(const std::string& name = "AfricaTable") {
        // The mode is looked up anew at each opening, which matters after saveAndRestart(), when
        // the progress in memory has been dropped.
        TableData* data = mode(name);
        EXPECT_NE(data, nullptr);
        BaseScene* scene = TableLayer::sceneWithTableData(data);
        if (scene) {
            EXPECT_EQ(scene->tag, LayerTag::TableScreen);
        }
        // The helpers below read this pointer, so opening a second screen also redirects them to
        // it.
        screen = show<TableLayer>(scene);
        return screen;
    }
    // What going to the background and starting again keeps: what was saved.
    static void saveAndRestart() {
        // Saving has to come first, because forgetting throws away what is in memory. If the save
        // fails, the ASSERT leaves this helper before anything is forgotten, but the calling test
        // runs on.
        ASSERT_TRUE(Player::player()->savePlayerData());
        forgetProgress();
    }
    static eng::Vec2 centerOf(const eng::Node* node) {
        // The point is worked out in the node's own coordinates and then converted, so it is right
        // wherever the parents have been moved to.
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // A finger moved in a straight line, one step a frame, then lifted.
    static void drag(const eng::Vec2& from, const eng::Vec2& to, float seconds) {
        eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
        events.dispatchTouchBegan(0, from);
        // At least one step, so that a very short drag still sends a move between the touch and
        // the lift.
        const int steps = std::max(1, static_cast<int>(seconds / kStep));
        for (int i = 1; i <= steps; ++i) {
            advance(kStep);
            // Positions are worked out from the start point, not added up, so rounding errors do
            // not gather and the last move lands on the end point.
            events.dispatchTouchMoved(
                0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        advance(kStep);
        events.dispatchTouchEnded(0, to);
        advance(kStep);
    }
    // The texts of the visible labels under `node`, in drawing order.
    static std::vector<std::string> textsUnder(const eng::Node* node) {
        std::vector<std::string> texts;
        // A hidden node hides everything beneath it, so its children are not visited either.
        if (!node->isVisible()) return texts;
        if (const auto* label = dynamic_cast<const eng::Label*>(node))
            texts.push_back(label->getString());
        // A node's own text comes before those of its children, and the children follow in the
        // order the node keeps them.
        for (const auto& child : node->getChildren()) {
            for (std::string& text : textsUnder(child.get())) texts.push_back(std::move(text));
        }
        return texts;
    }
    // The sound effects played since the last call.
    std::vector<std::string> takeEffects() {
        std::vector<std::string> effects;
        for (const std::string& line : *sounds)
            if (line.rfind("playEffect ", 0) == 0)
                effects.push_back(line.substr(11, line.find(' ', 11) - 11));
        // The whole log is emptied, including the lines that are not effects.
        sounds->clear();
        return effects;
    }
    [[nodiscard]] TableItem* widgetOfRow(int row) const {
        // Widgets are handed from row to row while scrolling, so they are found by the row they
        // now hold, not by their place in the list. A row out of view gives null.
        for (TableItem* item : screen->table->getRowWidgets())
            if (item->row == row) return item;
        return nullptr;
    }
    // What a row shows in the name column.
    [[nodiscard]] std::string nameInRow(int row) const {
        TableItem* item = widgetOfRow(row);
        // The three answers keep three cases apart: no widget holds the row, the widget has no
        // name cell, or the cell's joined text. A failing comparison then shows which it was.
        if (!item) return "<row " + std::to_string(row) + " not shown>";
        // Cells are tagged with the base plus their column, so the base itself is column 0, the
        // names.
        const eng::Node* cell = item->getChildByTag(TableNode::kContentTagBase);
        if (!cell) return "<empty>";
        std::string text;
        for (const std::string& part : textsUnder(cell)) text += part;
        return text;
    }
    [[nodiscard]] std::vector<std::string> namesInRows(int first, int count) const {
        std::vector<std::string> names;
        for (int row = first; row < first + count; ++row) names.push_back(nameInRow(row));
        return names;
    }
    [[nodiscard]] eng::Node* header(int column) const {
        return screen->table->getColumns()[static_cast<std::size_t>(column)].header.get();
    }
    // The text of a header cell, without its sort icons.
    [[nodiscard]] std::string headerText(int column) const {
        // The sort icons hang on the header beside this content node, so searching beneath the
        // node leaves them out.
        const eng::Node* content =
            header(column)->getChildByTag(TableNode::kContentTagBase + column);
        return content ? textsUnder(content).front() : "<empty>";
    }
    [[nodiscard]] int lastRow() const { return screen->table->getItemCount() - 1; }
    // The offset is that of the bottom of the rows: at 0 the last row is in view, and the top of
    // the table lies at the most negative value.
    void scrollToEnd() const { screen->table->setScrollPosition(0); }
    [[nodiscard]] TableDialog* card() const {
        // Null while no card is open, which the tests use to see that one has closed.
        return dynamic_cast<TableDialog*>(screen->getChildByTag(TableLayer::kDialogTag));
    }

    // Set by open(), or by the test that comes in through the main menu. It does not own the
    // layer, which lives as long as its scene.
    TableLayer* screen = nullptr;
};

struct LanguageCase {
    const char* code;
    const char* header;
    std::vector<std::string> first;  // ascending, from the top
    std::vector<std::string> last;   // ascending, the end of the table
};

// GoogleTest finds this by the type of its argument and prints the language code in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.code; }

// The first base brings the stage and the helpers, the second GetParam().
class TableLanguageTest : public TableLayerTest,
                          public testing::WithParamInterface<LanguageCase> {};

// A first opening sorts by name, ascending, in the alphabet of the language; the header turns
// the order round and back.
TEST_P(TableLanguageTest, NamesSortInTheLanguagesOrderBothWays) {
    const LanguageCase& c = GetParam();
    // This has to come before the screen opens, as the header texts and the first sorting both
    // depend on the language.
    setLanguage(c.code);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(headerText(0), c.header);
    EXPECT_EQ(namesInRows(0, 3), c.first);
    EXPECT_EQ(screen->tableData->getSortedInfo(), std::make_pair(0, int(TableData::Ascending)));

    tap(header(0));
    EXPECT_EQ(screen->tableData->getSortedInfo(), std::make_pair(0, int(TableData::Descending)));
    // The end of the ascending table read backwards is the start of the descending one: Uganda,
    // Zambia, Zimbabwe becomes Zimbabwe, Zambia, Uganda.
    const std::vector<std::string> descending{c.last.rbegin(), c.last.rend()};
    EXPECT_EQ(namesInRows(0, 3), descending);

    tap(header(0));
    // The last rows have no widgets until they are scrolled into view, and the step after it lets
    // the list settle.
    scrollToEnd();
    advance(kStep);
    // With 54 rows the last is row 53, so this reads rows 51 to 53.
    EXPECT_EQ(namesInRows(lastRow() - 2, 3), c.last);
}

// The German case shows why plain character codes will not do: they would put Ägypten after
// Zentralafrikanische Republik, while the alphabet wants it ahead of Algerien.
INSTANTIATE_TEST_SUITE_P(
    Languages, TableLanguageTest,
    testing::Values(
        LanguageCase{
            "en", "Country", {"Algeria", "Angola", "Benin"}, {"Uganda", "Zambia", "Zimbabwe"}},
        LanguageCase{"de",
                     "Land",
                     {"Ägypten", "Algerien", "Angola"},
                     {"Tunesien", "Uganda", "Zentralafrikanische Republik"}},
        LanguageCase{"ja",
                     "国名",
                     {"アルジェリア", "アンゴラ", "ウガンダ"},
                     {"リベリア", "ルワンダ", "レソト"}},
        LanguageCase{
            "tr", "Ülke", {"Angola", "Benin", "Botsvana"}, {"Uganda", "Zambiya", "Zimbabve"}}),
    [](const testing::TestParamInfo<LanguageCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in this part of a test's name,
        // which the language codes satisfy.
        return std::string(param.param.code);
    });

TEST_F(TableLayerTest, OnlyTheNameColumnSortsAndItsIconsFollowTheOrder) {
    ASSERT_NE(open(), nullptr);
    // The two references are kept across the taps: sorting changes the icons in place and does not
    // build the columns again.
    const TableNode::ColumnInfo& names = screen->table->getColumns()[0];
    const TableNode::ColumnInfo& flags = screen->table->getColumns()[1];
    EXPECT_TRUE(names.ascendingIndicator->isVisible());
    EXPECT_FALSE(names.descendingIndicator->isVisible());
    EXPECT_EQ(flags.ascendingIndicator, nullptr) << "the flag column has no order";
    EXPECT_EQ(headerText(1), "Flag");

    // A tap on a header without an order must leave both the sorted column and its direction
    // alone.
    tap(header(1));
    EXPECT_EQ(screen->tableData->getSortedInfo(), std::make_pair(0, int(TableData::Ascending)));
    tap(header(0));
    EXPECT_TRUE(names.descendingIndicator->isVisible());
    EXPECT_FALSE(names.ascendingIndicator->isVisible());
}

TEST_F(TableLayerTest, DigitKeysSortByTheirColumnsAsTheHeadersDo) {
    ASSERT_NE(open(), nullptr);
    auto press = [](int digit) {
        // Relies on the key codes of the digits following one another from KEY_0.
        const auto key = static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::KEY_0) + digit);
        eng::Stage::instance().getEventDispatcher()->dispatchKey(key, true);
        eng::Stage::instance().getEventDispatcher()->dispatchKey(key, false);
        advance(kStep);
    };
    // The table is already sorted by names when it opens, so the first press turns the order round
    // instead of choosing the column.
    press(1);
    EXPECT_EQ(screen->tableData->getSortedInfo(), std::make_pair(0, int(TableData::Descending)));
    EXPECT_EQ(namesInRows(0, 1), std::vector<std::string>{"Zimbabwe"});
    press(2);  // the flags have no order
    press(3);  // no third column
    // Digits count columns from 1, so 0 stands for no column.
    press(0);
    EXPECT_EQ(screen->tableData->getSortedInfo(), std::make_pair(0, int(TableData::Descending)));
    // Back to ascending, which shows that the keys without effect did not disturb the turning
    // either.
    press(1);
    EXPECT_EQ(namesInRows(0, 1), std::vector<std::string>{"Algeria"});
}

// While the keyboard is in use the header of each sortable column shows its digit key, inside
// the header and clear of the column's name and sort arrow; a touch hides them again.
TEST_F(TableLayerTest, TheSortKeysShowOnTheHeaderWhileTheKeyboardIsInUse) {
    // The badges depend on the navigator knowing that keys are in use, so it is installed before
    // the screen opens and taken out again at the end.
    eng::FocusNavigator::instance().install();
    ASSERT_NE(open(), nullptr);
    const TableNode::ColumnInfo& names = screen->table->getColumns()[0];
    const TableNode::ColumnInfo& flags = screen->table->getColumns()[1];
    // Opening the screen is not use of the keyboard, so no badge is there yet.
    EXPECT_EQ(KeyDigit::find(names.header), nullptr);
    eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
    // Tab is not a sort key: it brings up the badge without changing the order of the rows.
    events->dispatchKey(eng::KeyCode::TAB, true);
    events->dispatchKey(eng::KeyCode::TAB, false);
    advance(kStep);
    const KeyDigit* one = KeyDigit::find(names.header);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getDigit(), 1);
    EXPECT_EQ(KeyDigit::find(flags.header), nullptr) << "the flags have no order";
    const auto world = [](const eng::Node* node) {
        // A bounding box is given in the coordinates of the parent, so it is the parent's
        // transform, not the node's own, that takes it to the stage.
        return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
    };
    const eng::Rect badge = world(one), header = world(names.header);
    EXPECT_GE(badge.minX(), header.minX());
    EXPECT_LE(badge.maxX(), header.maxX());
    EXPECT_GE(badge.minY(), header.minY());
    EXPECT_LE(badge.maxY(), header.maxY());
    // The least height is given in pixels of the window, so it is divided by the frame scale to
    // get stage units: at a scale of 2, half the number is enough. The 0.01 allows for rounding.
    EXPECT_GE(badge.size.height,
              AnswerMark::kMinPixels / eng::Stage::instance().getFrameScale() - 0.01f);
    // All three icons are checked, also those hidden at the moment, so the badge stays clear
    // whichever of them a later sort shows.
    for (const eng::Label* icon : {names.ascendingIndicator.get(), names.descendingIndicator.get(),
                                   names.unsortedIndicator.get()}) {
        EXPECT_LE(badge.maxX(), world(icon).minX());
    }
    // What is left after skipping the icons is the column's name. It must end before the badge
    // starts, giving the order name, badge, arrow from left to right.
    for (const auto& child : names.header->getChildren()) {
        auto* label = dynamic_cast<eng::Label*>(child.get());
        if (!label || child.get() == names.ascendingIndicator.get() ||
            child.get() == names.descendingIndicator.get() ||
            child.get() == names.unsortedIndicator.get())
            continue;
        EXPECT_LE(world(label).maxX(), badge.minX()) << label->getString();
    }
    events->dispatchTouchBegan(0, {2, 2});
    events->dispatchTouchEnded(0, {2, 2});
    advance(kStep);
    EXPECT_EQ(KeyDigit::find(names.header), nullptr);
    eng::FocusNavigator::instance().uninstall();
}

TEST_F(TableLayerTest, TheScreenIsTitledAndReportsItsModeToTheStatistics) {
    ASSERT_NE(open(), nullptr);
    // The title is looked for among all visible texts, so the check does not depend on which node
    // holds it.
    const std::vector<std::string> texts = textsUnder(screen);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Flag Table"), texts.end());
    ASSERT_NE(screen->backButton, nullptr);
    ASSERT_NE(screen->settingsButton, nullptr);
    // The table fills the screen from the banner up to just below the buttons.
    const float top = screen->table->getPositionY() + screen->table->getContentSize().height;
    EXPECT_LT(top, leftBottomCorner(screen->backButton).y);
    EXPECT_FLOAT_EQ(screen->table->getPositionY(), Settings::settings()->bannerTop);
    EXPECT_EQ(screen->table->getItemCount(), 54);
    const auto calls = host->callsOf("setScreenName");
    ASSERT_FALSE(calls.empty());
    // The last call counts, since earlier screens may have reported their names too.
    EXPECT_EQ(calls.back().args, std::vector<std::string>{"AfricaTable"});
}

// The sort order and the scroll offset live in the mode: a new screen, and a new run after
// the progress was saved, show the same rows.
TEST_F(TableLayerTest, SortAndScrollPositionSurviveReopeningAndARestart) {
    ASSERT_NE(open(), nullptr);
    tap(header(0));  // descending
    const eng::Node* list = screen->table->getListView();
    const eng::Vec2 middle = centerOf(list);
    // Upwards by 300, which pulls lower rows into view, as the table opened at its top.
    drag(middle, middle + eng::Vec2(0, 300), 0.3f);
    // The position has to be at rest before it is noted, or it would differ from the one saved.
    advance(2);  // the fling runs out
    const float position = screen->table->getScrollPosition();
    EXPECT_FLOAT_EQ(screen->tableData->scrollPosition, position);
    // The list height minus the negative offset is the stretch of rows from the table's end up to
    // the top edge of the view; divided by the row height it counts rows from the end. With 54
    // rows 50 high, a list 400 high and an offset of -610, that is 1010 / 50 = 20 and so row 53 -
    // 20 = 33.
    const int topRow = screen->table->getItemCount() - 1 -
                       static_cast<int>((list->getContentSize().height - position) /
                                        screen->table->getRowHeight());
    // Without this the comparisons below could pass on a list that had never moved.
    ASSERT_GT(topRow, 3) << "the drag scrolled the list";
    const std::vector<std::string> shown = namesInRows(topRow, 4);

    // First a new screen over the same mode in memory, without saving.
    ASSERT_NE(open(), nullptr);
    EXPECT_FLOAT_EQ(screen->table->getScrollPosition(), position);
    EXPECT_EQ(namesInRows(topRow, 4), shown);

    // Then the same again with the mode read back from what was saved.
    saveAndRestart();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen->tableData->getSortedInfo(), std::make_pair(0, int(TableData::Descending)));
    EXPECT_FLOAT_EQ(screen->table->getScrollPosition(), position);
    EXPECT_EQ(namesInRows(topRow, 4), shown);
    EXPECT_TRUE(screen->table->getColumns()[0].descendingIndicator->isVisible());
}

TEST_F(TableLayerTest, ARowOpensOneCardOfItsEntryAndATouchClosesIt) {
    ASSERT_NE(open(), nullptr);
    // Drops the sounds of opening, so that the click checked below is the one from the tap on the
    // row.
    takeEffects();
    tap(widgetOfRow(1));
    TableDialog* dialog = card();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), TableLayer::kDialogZOrder);
    EXPECT_EQ(dialog->row, 1);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    const eng::Node* shownCard = dialog->getContent()->getChildByName("card");
    ASSERT_NE(shownCard, nullptr);
    EXPECT_EQ(textsUnder(shownCard), std::vector<std::string>{"Angola"});
    EXPECT_EQ(dialog->getDialogMenu()->getChildrenCount(), 1u) << "the back button, no link";

    // Touches go to the card, not to the rows below it.
    screen->onTableItemTouched(screen->table, 2);
    EXPECT_EQ(card(), dialog);
    // This tap lands on row 3 but is taken by the card, which closes. It needs the second tap to
    // open the row's own card.
    tap(widgetOfRow(3));
    advance(0.5f);
    EXPECT_EQ(card(), nullptr) << "the touch closed the card";
    tap(widgetOfRow(3));
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->row, 3);

    // Its back button clicks and closes it; the back key closes it and leaves the table as it is.
    takeEffects();
    tap(card()->getDialogBackButton());
    advance(0.5f);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    tap(widgetOfRow(3));
    ASSERT_NE(card(), nullptr);
    // Tells a table that stayed from one that was built again with the same content.
    const std::uint64_t tableScene = running()->serial();
    backKey();
    advance(0.6f);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(running()->serial(), tableScene);  // the same table, not a rebuilt one
}

TEST_F(TableLayerTest, ACardFollowsTheSortOrderAndLinksToTheArticleWhenTheModeSaysSo) {
    TableData* data = mode();
    // Both the flag and the order are set on the mode before the screen opens, so the screen has
    // to take them from there.
    data->flags |= QuizModeFlags::kArticleLink;
    data->sortData(0, TableData::Descending);
    ASSERT_NE(open(), nullptr);
    tap(widgetOfRow(0));
    ASSERT_NE(card(), nullptr);
    // Row 0 is a place in the sorted table, not a fixed entry: in descending order it is the last
    // country of the alphabet.
    EXPECT_EQ(textsUnder(card()->getContent()->getChildByName("card")),
              std::vector<std::string>{"Zimbabwe"});
    bool linked = false;
    // The link is known by its type, so its place in the menu does not matter.
    for (const auto& item : card()->getDialogMenu()->getChildren())
        linked = linked || dynamic_cast<WikiButton*>(item.get()) != nullptr;
    EXPECT_TRUE(linked);

    // A row without an entry gives an empty card rather than none at all.
    TableDialog* empty = TableDialog::create(data, 500);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContent()->getChildByName("card"), nullptr);
}

TEST_F(TableLayerTest, CellsAreReusedWhenScrolledBackAndRebuiltAfterAMemoryWarning) {
    ASSERT_NE(open(), nullptr);
    // The name cells of the rows in view at the top.
    std::map<int, eng::Ptr<eng::Node>> cells;
    for (TableItem* item : screen->table->getRowWidgets()) {
        if (eng::Node* cell = item->getChildByTag(TableNode::kContentTagBase))
            cells[item->row] = cell;
    }
    ASSERT_GT(cells.size(), 5u);
    scrollToEnd();
    advance(kStep);
    int movedAway = 0;
    // A cell without a parent has been taken off its widget; each such comparison adds 1.
    for (const auto& [row, cell] : cells) movedAway += cell->getParent() == nullptr;
    EXPECT_GT(movedAway, 0) << "scrolling gave some of the widgets other rows";
    // Far beyond the range, so the list stops at its top whatever its height is.
    screen->table->setScrollPosition(-std::numeric_limits<float>::max());
    advance(kStep);
    for (const auto& [row, cell] : cells)
        EXPECT_EQ(widgetOfRow(row)->getChildByTag(TableNode::kContentTagBase), cell.get()) << row;

    CacheManager::getInstance()->clearCaches();
    // The screen's cache is emptied through the manager, without the screen being told by the
    // test.
    EXPECT_EQ(screen->itemCache->size(), 0u);
    screen->table->reloadData();
    // The name must be right although the stored cells are gone, and building it fills the cache
    // again.
    EXPECT_EQ(nameInRow(0), "Algeria");
    EXPECT_GT(screen->itemCache->size(), 0u);
}

TEST_F(TableLayerTest, TheMainMenuOpensTheTableAndBackReturnsToItsContinent) {
    // The menu is shown directly by the test, so the current tag is set by hand; it is the one
    // saved for the way back.
    BaseLayer::m_currentLayerTag = LayerTag::MainMenu;
    ParameterSet* africa = ParameterSet::create();
    africa->add("group", "Africa");
    auto* menu = show<MainMenuLayer>(MainMenuLayer::scene(africa));
    ASSERT_NE(menu, nullptr);
    // The caption and the button of an entry share a number: "title-6" here and "6" in the
    // submenu's menu below.
    auto* caption = dynamic_cast<eng::Label*>(find(menu->getSubmenuPanel(), "title-6"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Flag Table");
    sounds->clear();
    tap(find(menu->getSubmenuMenu(), "6"));
    advance(0.6f);
    auto* scene = dynamic_cast<BaseScene*>(running());
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->tag, LayerTag::TableScreen);
    // Set by hand, as this screen came from the menu and not through open().
    screen = dynamic_cast<TableLayer*>(scene->getChildren().front().get());
    EXPECT_EQ(screen->tableData.get(), mode("AfricaTable"));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    // One screen is remembered for going back, together with its group. That is how the rebuilt
    // menu knows to open Africa's submenu.
    ASSERT_EQ(BaseLayer::m_sceneInfoStack.size(), 1u);
    EXPECT_EQ(BaseLayer::m_sceneInfoStack[0].parameters->stringValue("group"), "Africa");

    backKey();
    advance(0.6f);
    scene = dynamic_cast<BaseScene*>(running());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->tag, LayerTag::MainMenu);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button.mp3"});
    menu = dynamic_cast<MainMenuLayer*>(scene->getChildren().front().get());
    EXPECT_TRUE(menu->getBackButton()->isVisible()) << "the Africa submenu is open again";
    // Going back has used up the remembered screen.
    EXPECT_TRUE(BaseLayer::m_sceneInfoStack.empty());
}

TEST_F(TableLayerTest, SettingsArePushedOverTheTableWhichIsThereWhenTheyClose) {
    ASSERT_NE(open(), nullptr);
    const std::uint64_t tableScene = running()->serial();
    // An offset away from both ends, so that a table built anew or moved to its top would be
    // noticed.
    screen->table->setScrollPosition(-200);
    tap(screen->settingsButton);
    advance(0.5f);
    auto* settings = dynamic_cast<BaseScene*>(running());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->tag, LayerTag::SettingsScreen);
    // The table's scene is still on the stage beneath the settings, which is what lets it return
    // unchanged.
    EXPECT_EQ(eng::Stage::instance().getSceneCount(), 2u);

    backKey();
    advance(0.1f);
    EXPECT_EQ(running()->serial(), tableScene);  // the same table, not a rebuilt one
    EXPECT_FLOAT_EQ(screen->table->getScrollPosition(), -200);
}

TEST_F(TableLayerTest, NoModeNoScreen) {
    // mode() gives null for a name that is no table mode, so null can reach this function. The
    // answer is no scene at all rather than an empty table.
    EXPECT_EQ(TableLayer::sceneWithTableData(nullptr), nullptr);
}

}  // namespace
