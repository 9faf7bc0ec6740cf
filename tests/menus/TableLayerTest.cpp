#include "menus/TableLayer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/BaseScene.h"
#include "engine/scene/Label.h"
#include "menus/TableDialog.h"
#include "quiz/Player.h"
#include "quiz/QuizModeCatalogue.h"
#include "quiz/TableData.h"
#include "services/Cache.h"
#include "services/CacheManager.h"
#include "services/WikiButton.h"
#include "tests/menus/support/GameScreenStage.h"
#include "ui/NodeGeometry.h"
#include "ui/TableItem.h"

namespace {

class TableLayerTest : public GameScreenStage {
protected:
    static TableData* mode(const std::string& name = "AfricaTable") {
        return dynamic_cast<TableData*>(Player::player()->quizModeWithName(name));
    }
    // Shows the table screen of a mode and lets its entrance finish.
    TableLayer* open(const std::string& name = "AfricaTable") {
        TableData* data = mode(name);
        EXPECT_NE(data, nullptr);
        BaseScene* scene = TableLayer::sceneWithTableData(data);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        EXPECT_EQ(scene->tag, LayerTag::TableScreen);
        show(scene);
        screen = dynamic_cast<TableLayer*>(scene->getChildren().front().get());
        return screen;
    }
    [[nodiscard]] TableItem* widgetOfRow(int row) const {
        for (TableItem* item : screen->table->getRowWidgets())
            if (item->row == row) return item;
        return nullptr;
    }
    // What a row shows in the name column.
    [[nodiscard]] std::string nameInRow(int row) const {
        TableItem* item = widgetOfRow(row);
        if (!item) return "<row " + std::to_string(row) + " not shown>";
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
        const eng::Node* content = header(column)->getChildByTag(TableNode::kContentTagBase + column);
        return content ? textsUnder(content).front() : "<empty>";
    }
    [[nodiscard]] int lastRow() const { return screen->table->getItemCount() - 1; }
    void scrollToEnd() const { screen->table->setScrollPosition(0); }
    [[nodiscard]] TableDialog* card() const {
        return dynamic_cast<TableDialog*>(screen->getChildByTag(TableLayer::kDialogTag));
    }

    TableLayer* screen = nullptr;
};

struct LanguageCase {
    const char* code;
    const char* header;
    std::vector<std::string> first;  // ascending, from the top
    std::vector<std::string> last;   // ascending, the end of the table
};

void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.code; }

class TableLanguageTest : public TableLayerTest, public testing::WithParamInterface<LanguageCase> {};

// A first opening sorts by name, ascending, in the alphabet of the language; the header turns
// the order round and back.
TEST_P(TableLanguageTest, NamesSortInTheLanguagesOrderBothWays) {
    const LanguageCase& c = GetParam();
    setLanguage(c.code);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(headerText(0), c.header);
    EXPECT_EQ(namesInRows(0, 3), c.first);
    EXPECT_EQ(screen->tableData->getSortedInfo(), std::make_pair(0, int(TableData::Ascending)));

    tap(centerOf(header(0)));
    EXPECT_EQ(screen->tableData->getSortedInfo(), std::make_pair(0, int(TableData::Descending)));
    const std::vector<std::string> descending{c.last.rbegin(), c.last.rend()};
    EXPECT_EQ(namesInRows(0, 3), descending);

    tap(centerOf(header(0)));
    scrollToEnd();
    advance(kStep);
    EXPECT_EQ(namesInRows(lastRow() - 2, 3), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TableLanguageTest,
    testing::Values(
        LanguageCase{"en", "Country", {"Algeria", "Angola", "Benin"}, {"Uganda", "Zambia", "Zimbabwe"}},
        LanguageCase{"de", "Land", {"Ägypten", "Algerien", "Angola"},
                     {"Tunesien", "Uganda", "Zentralafrikanische Republik"}},
        LanguageCase{"ja", "国名", {"アルジェリア", "アンゴラ", "ウガンダ"}, {"リベリア", "ルワンダ", "レソト"}},
        LanguageCase{"tr", "Ülke", {"Angola", "Benin", "Botsvana"}, {"Uganda", "Zambiya", "Zimbabve"}}),
    [](const testing::TestParamInfo<LanguageCase>& param) { return std::string(param.param.code); });

TEST_F(TableLayerTest, OnlyTheNameColumnSortsAndItsIconsFollowTheOrder) {
    ASSERT_NE(open(), nullptr);
    const TableNode::ColumnInfo& names = screen->table->getColumns()[0];
    const TableNode::ColumnInfo& flags = screen->table->getColumns()[1];
    EXPECT_TRUE(names.ascendingIndicator->isVisible());
    EXPECT_FALSE(names.descendingIndicator->isVisible());
    EXPECT_EQ(flags.ascendingIndicator, nullptr) << "the flag column has no order";
    EXPECT_EQ(headerText(1), "Flag");

    tap(centerOf(header(1)));
    EXPECT_EQ(screen->tableData->getSortedInfo(), std::make_pair(0, int(TableData::Ascending)));
    tap(centerOf(header(0)));
    EXPECT_TRUE(names.descendingIndicator->isVisible());
    EXPECT_FALSE(names.ascendingIndicator->isVisible());
}

TEST_F(TableLayerTest, TheScreenIsTitledAndReportsItsModeToTheStatistics) {
    ASSERT_NE(open(), nullptr);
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
    EXPECT_EQ(calls.back().args, std::vector<std::string>{"AfricaTable"});
}

// The sort order and the scroll offset live in the mode: a new screen, and a new run after
// the progress was saved, show the same rows.
TEST_F(TableLayerTest, SortAndScrollPositionSurviveReopeningAndARestart) {
    ASSERT_NE(open(), nullptr);
    tap(centerOf(header(0)));  // descending
    const eng::Node* list = screen->table->getListView();
    const eng::Vec2 middle = centerOf(list);
    drag(middle, middle + eng::Vec2(0, 300), 0.3f);
    advance(2);  // the fling runs out
    const float position = screen->table->getScrollPosition();
    EXPECT_FLOAT_EQ(screen->tableData->scrollPosition, position);
    const int topRow = screen->table->getItemCount() - 1 -
                       static_cast<int>((list->getContentSize().height - position) / screen->table->getRowHeight());
    ASSERT_GT(topRow, 3) << "the drag scrolled the list";
    const std::vector<std::string> shown = namesInRows(topRow, 4);

    ASSERT_NE(open(), nullptr);
    EXPECT_FLOAT_EQ(screen->table->getScrollPosition(), position);
    EXPECT_EQ(namesInRows(topRow, 4), shown);

    saveAndRestart();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen->tableData->getSortedInfo(), std::make_pair(0, int(TableData::Descending)));
    EXPECT_FLOAT_EQ(screen->table->getScrollPosition(), position);
    EXPECT_EQ(namesInRows(topRow, 4), shown);
    EXPECT_TRUE(screen->table->getColumns()[0].descendingIndicator->isVisible());
}

TEST_F(TableLayerTest, ARowOpensOneCardOfItsEntryAndATouchClosesIt) {
    ASSERT_NE(open(), nullptr);
    takeEffects();
    tap(centerOf(widgetOfRow(1)));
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
    tap(centerOf(widgetOfRow(3)));
    advance(0.5f);
    EXPECT_EQ(card(), nullptr) << "the touch closed the card";
    tap(centerOf(widgetOfRow(3)));
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->row, 3);
}

TEST_F(TableLayerTest, ACardFollowsTheSortOrderAndLinksToTheArticleWhenTheModeSaysSo) {
    TableData* data = mode();
    data->flags |= QuizModeFlags::kArticleLink;
    data->sortData(0, TableData::Descending);
    ASSERT_NE(open(), nullptr);
    tap(centerOf(widgetOfRow(0)));
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(textsUnder(card()->getContent()->getChildByName("card")),
              std::vector<std::string>{"Zimbabwe"});
    bool linked = false;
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
    const eng::Node* first = widgetOfRow(0)->getChildByTag(TableNode::kContentTagBase);
    ASSERT_NE(first, nullptr);
    scrollToEnd();
    advance(kStep);
    EXPECT_EQ(widgetOfRow(0), nullptr);
    screen->table->setScrollPosition(-std::numeric_limits<float>::max());
    advance(kStep);
    EXPECT_EQ(widgetOfRow(0)->getChildByTag(TableNode::kContentTagBase), first);

    CacheManager::getInstance()->clearCaches();
    EXPECT_EQ(screen->itemCache->size(), 0u);
    screen->table->reloadData();
    EXPECT_EQ(nameInRow(0), "Algeria");
    EXPECT_GT(screen->itemCache->size(), 0u);
}

TEST_F(TableLayerTest, NoModeNoScreen) {
    EXPECT_EQ(TableLayer::sceneWithTableData(nullptr), nullptr);
}

}  // namespace
