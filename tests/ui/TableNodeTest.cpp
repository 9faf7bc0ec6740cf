/*
 * Drives a table of recycled row widgets with fake data, touches, keys, wheel notches and frame
 * ticks, and checks what ends up on the screen. A test fills in the fake source first and then
 * builds the table, because rows and columns are laid out at creation; the cell content follows
 * with reloadData. The table asks the source for sizes, cells and sorting, and tells the recording
 * delegate about scrolling and chosen rows. Input goes through the dispatcher of the shared stage,
 * as it would from a player. The scroll position of a long list is negative at its top and 0 at
 * its end.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/ui/RichStringTestSupport.h"
#include "ui/TableItem.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace {

// Rows of height 39 (40 with the line); every cell is a 10 × 10 node, recorded when asked for.
class FakeSource : public TableNodeDataSource {
  public:
    float getItemHeight(TableNode*) override { return 39; }
    eng::Node* getItemContent(TableNode*, const eng::Size& size, int row, int column) override {
        // One entry per cell request. Tests clear the list before a step, so that what it holds
        // afterwards is what that step made the table ask for.
        asked.push_back({row, column});
        lastSize = size;
        eng::Node* node = eng::Node::create();
        node->setContentSize(cellSize);
        return node;
    }
    int getNumberOfItems(TableNode*) override { return rows; }
    int getNumberOfColumns(TableNode*) override { return columns; }
    float getHeaderHeight(TableNode*) override { return headerHeight; }
    // Null means a header without content. The header widget itself is still created, and tests
    // read its position, size and colour.
    eng::Node* getHeaderContent(TableNode*, const eng::Size& size, int column) override {
        headerSizes[column] = size;
        return nullptr;
    }
    std::vector<float> getColumnRelativeWidths(TableNode*) override { return weights; }
    bool canSortColumn(int column) override { return sortable.count(column) != 0; }
    void sortData(int column, bool ascending) override { sorts.push_back({column, ascending}); }

    // Set these before makeTable: the table reads the counts, the header height and the weights
    // while it is being created. The cell size may change later, as it takes effect with the next
    // reloadData.
    int rows = 3;
    int columns = 2;
    float headerHeight = 0;
    // Left empty, the columns are equally wide. With fewer weights than columns, a column without
    // one counts as 1.
    std::vector<float> weights;
    std::set<int> sortable;
    eng::Size cellSize{10, 10};
    std::vector<std::pair<int, int>> asked;
    std::vector<std::pair<int, bool>> sorts;
    eng::Size lastSize;
    std::map<int, eng::Size> headerSizes;
};

// Keeps what the table reports, in order. A row opened with Enter arrives in the same list as a
// touched one.
class RecordingDelegate : public TableNodeDelegate {
  public:
    void onTableScrolled(TableNode*, const eng::Vec2& position) override {
        scrolls.push_back(position.y);
    }
    void onTableItemTouched(TableNode*, int row) override { touched.push_back(row); }
    std::vector<float> scrolls;
    std::vector<int> touched;
};

class TableNodeTest : public ::testing::Test {
  protected:
    // Builds the table from the current state of the source and puts it into a fresh running
    // scene, which it needs to receive touches and ticks. It does not call reloadData, so the
    // widgets exist but their cells are still empty.
    TableNode* makeTable(eng::Size size = {400, 400}) {
        scene = stage.runScene();
        table = TableNode::create(&source, size, 20);
        scene->addChild(table);
        return table;
    }
    // Touches are dispatched in world coordinates, so the centre is taken in the node's own space
    // and then converted.
    static eng::Vec2 worldCenter(eng::Node* node) {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Both events carry the same touch id and point; without a move in between, the list does not
    // take the touch for a drag.
    void tap(const eng::Vec2& point) {
        eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
        events.dispatchTouchBegan(1, point);
        events.dispatchTouchEnded(1, point);
    }
    // Widgets are reused for other rows as the list scrolls, so a row has to be looked up by its
    // number and not by its index. Null means that no widget holds the row; a row that is found
    // may still lie just outside the visible part.
    TableItem* widgetShowing(int row) {
        for (TableItem* item : table->getRowWidgets())
            if (item->row == row) return item;
        return nullptr;
    }

    // Members are destroyed in reverse order: the handles to the table and the scene go first,
    // while the source and the stage they rely on still exist.
    markup_test::MarkupStage stage;
    FakeSource source;
    eng::Ptr<eng::Scene> scene;
    eng::Ptr<TableNode> table;
};

TEST_F(TableNodeTest, FewRowsStartAtTheTopOfTheList) {
    makeTable();
    TableView* list = table->getListView();
    EXPECT_EQ(list->getDirection(), eng::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(list->getItemLayout(), eng::ListView::ItemLayout::ABSOLUTE);
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 0);
    EXPECT_EQ(list->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(list->getAnchorPoint(), eng::Vec2(0, 0));
    eng::ScrollBar* bar = list->getVerticalScrollBar();
    EXPECT_TRUE(bar->isAutoHideEnabled());
    EXPECT_FLOAT_EQ(bar->getAutoHideTime(), 0.5f);
    EXPECT_FLOAT_EQ(bar->getBarWidth(), 7);
    EXPECT_EQ(bar->getPositionFromCorner(), eng::Vec2(8, 7));

    EXPECT_FLOAT_EQ(table->getRowHeight(), 40);
    // Three rows of 40 fill 120 of the 400 points. The other 280 go below them, since y grows
    // upwards and the rows must start at the top edge: row 0 lies at 280 + 2 * 40 = 360.
    EXPECT_FLOAT_EQ(table->getTopPad(), 280);
    std::vector<TableItem*> widgets = table->getRowWidgets();
    ASSERT_EQ(widgets.size(), 3u);
    EXPECT_EQ(widgets[0]->getPosition(), eng::Vec2(0, 360));
    EXPECT_EQ(widgets[1]->getPosition(), eng::Vec2(0, 320));
    EXPECT_EQ(widgets[2]->getPosition(), eng::Vec2(0, 280));
    EXPECT_TRUE(source.asked.empty());  // nothing is shown before reloadData
    table->reloadData();
    // Three rows times two columns.
    EXPECT_EQ(source.asked.size(), 6u);
    EXPECT_EQ(widgets[0]->getChildByTag(TableNode::kContentTagBase + 1)->getParent(), widgets[0]);
}

TEST_F(TableNodeTest, WithoutRowsOnlyTheHeaderShows) {
    source.rows = 0;
    source.headerHeight = 30;
    makeTable();
    table->reloadData();
    EXPECT_TRUE(table->getRowWidgets().empty());
    EXPECT_TRUE(source.asked.empty());
    ASSERT_EQ(table->getColumns().size(), 2u);
    EXPECT_NE(table->getColumns()[0].header, nullptr);
    // The list gives up the height of the header: 400 - 30 = 370.
    EXPECT_EQ(table->getListView()->getContentSize(), eng::Size(400, 370));
}

TEST_F(TableNodeTest, ColumnsFollowTheWeights) {
    source.columns = 3;
    // The third column has no weight and counts as 1, so the 400 points are shared 2 : 1 : 1,
    // which is 200, 100 and 100.
    source.weights = {2, 1};
    source.headerHeight = 30;
    makeTable();
    const auto& columns = table->getColumns();
    ASSERT_EQ(columns.size(), 3u);
    float expected[][2] = {{0, 200}, {200, 100}, {300, 100}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(columns[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(columns[i].width, expected[i][1]);
        EXPECT_EQ(columns[i].header->getPosition(), eng::Vec2(expected[i][0], 370));
        EXPECT_EQ(columns[i].header->getContentSize(), eng::Size(expected[i][1], 30));
    }
    EXPECT_NE(columns[0].separator, nullptr);
    EXPECT_EQ(columns[2].separator, nullptr);  // none after the last column
    // The separator takes the last point of its column: 0 + 200 - 1.
    EXPECT_FLOAT_EQ(columns[0].separator->getPositionX(), 199);
    EXPECT_EQ(table->getHeaderLine()->getPosition(), eng::Vec2(0, 370));

    // A taller table keeps its header row at the top edge, above the taller list.
    table->setContentSize({400, 500});
    EXPECT_EQ(columns[1].header->getPosition(), eng::Vec2(200, 470));
    // The middle of the header row: 470 + 30 / 2.
    EXPECT_FLOAT_EQ(columns[0].separator->getPositionY(), 485);
    EXPECT_EQ(table->getHeaderLine()->getPosition(), eng::Vec2(0, 470));
    EXPECT_EQ(table->getListView()->getContentSize(), eng::Size(400, 470));
}

TEST_F(TableNodeTest, CellContentKeepsSixtyPercentAndItsPosition) {
    source.columns = 4;  // 100 wide each
    makeTable();
    // Margins of 30 on both sides would leave 40 of the 100 points. The content keeps at least 60,
    // so the two margins shrink evenly to 20, which is the x checked below.
    table->setItemMargins(30, 0, 30, 0, 0);
    table->setItemMargins(5, 2, 5, 2, 9);  // out of range: ignored
    table->reloadData();
    TableItem* first = table->getRowWidgets()[0];
    eng::Node* content = first->getChildByTag(TableNode::kContentTagBase);
    ASSERT_NE(content, nullptr);
    EXPECT_NEAR(content->getPositionX(), 20, 1e-4);
    // The 1 is the separator line at the bottom of the row; the 29 points left over above it are
    // split in half to centre the content.
    EXPECT_NEAR(content->getPositionY(), 1 + (39 - 10) * 0.5f, 1e-4);
    EXPECT_EQ(content->getAnchorPoint(), eng::Vec2(0, 0));
    eng::Node* second = first->getChildByTag(TableNode::kContentTagBase + 1);
    // Margins were set for column 0 alone, so the content here starts right at the column's edge.
    EXPECT_EQ(second->getPosition(), eng::Vec2(100, 1 + (39 - 10) * 0.5f));

    // A node larger than its box is shrunk into it.
    source.cellSize = {200, 20};
    // The position shares out the free space: 1 pushes the content to the right, 0 to the bottom.
    // The node is scaled from 200 to 60 wide and leaves no room sideways, so x stays at 20; in
    // height it drops to y = 1, just above the line.
    table->setItemContentPosition({1, 0}, -1);
    table->reloadData();
    content = first->getChildByTag(TableNode::kContentTagBase);
    EXPECT_FLOAT_EQ(content->getScale(), 60.0f / 200);
    EXPECT_NEAR(content->getPositionX(), 20, 1e-4);
    EXPECT_NEAR(content->getPositionY(), 1, 1e-4);
}

TEST_F(TableNodeTest, ThousandRowsUseAScreenfulOfRecycledWidgets) {
    source.rows = 1000;
    RecordingDelegate delegate;
    makeTable();
    table->delegate = &delegate;
    table->reloadData();
    std::vector<TableItem*> widgets = table->getRowWidgets();
    // Ten rows of 40 fit into 400 points, and four spare widgets cover the rows at the edges. The
    // number depends on the height of the list, not on the 1000 rows.
    ASSERT_EQ(widgets.size(), 14u);
    EXPECT_EQ(widgets[0]->row, 0);

    // The top of the content shows row 0; move down so that row 25 is at the top.
    float top = table->getScrollPosition();
    EXPECT_FLOAT_EQ(top, 400 - 1000 * 40);
    source.asked.clear();
    table->setScrollPosition(top + 25 * 40);
    // Row r sits on widget r modulo 14, and 25 modulo 14 is 11. A row thus keeps its widget while
    // it stays in range, and scrolling by one row refills one widget instead of moving the content
    // of them all.
    EXPECT_EQ(widgets[11]->row, 25);
    EXPECT_EQ(widgets[11]->getPosition(), eng::Vec2(0, (1000 - 25 - 1) * 40.0f));
    EXPECT_FALSE(delegate.scrolls.empty());

    // One more row down: only the row that came into view is asked for.
    source.asked.clear();
    table->setScrollPosition(top + 26 * 40);
    std::set<int> askedRows;
    for (auto [row, column] : source.asked) askedRows.insert(row);
    EXPECT_EQ(askedRows.size(), 1u);
    // One row with its two columns. More entries would mean that rows already on widgets were
    // filled again.
    EXPECT_EQ(source.asked.size(), 2u);

    // Clamped at both ends.
    table->setScrollPosition(100);
    EXPECT_FLOAT_EQ(table->getScrollPosition(), 0);
    EXPECT_NE(widgetShowing(999), nullptr);
    table->setScrollPosition(-1e9f);
    EXPECT_FLOAT_EQ(table->getScrollPosition(), top);
    EXPECT_NE(widgetShowing(0), nullptr);
}

TEST_F(TableNodeTest, DraggingScrollsAndRecyclesWithoutADelegate) {
    source.rows = 100;
    makeTable();
    table->reloadData();
    float top = table->getScrollPosition();
    eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
    // Moves the finger up by 300 points in ten steps. The tick before each move spreads the drag
    // over ten frames; the fling checked below grows out of this movement.
    auto drag = [&] {
        events.dispatchTouchBegan(1, {200, 100});
        for (int i = 1; i <= 10; ++i) {
            eng::Stage::instance().tick(1 / 60.0f);
            events.dispatchTouchMoved(1, {200, 100 + 30.0f * i});
        }
        events.dispatchTouchEnded(1, {200, 400});
    };
    drag();
    // The content follows the finger point for point: 300 points are seven and a half rows, so
    // rows 7 to 17 are in view and row 0 has lost its widget.
    EXPECT_FLOAT_EQ(table->getScrollPosition(), top + 300);
    EXPECT_NE(widgetShowing(12), nullptr);
    EXPECT_EQ(widgetShowing(0), nullptr);
    // Let the fling run out: it ends inside the range.
    for (int i = 0; i < 600; ++i) eng::Stage::instance().tick(1 / 60.0f);
    EXPECT_LT(table->getScrollPosition(), 0);
    EXPECT_GT(table->getScrollPosition(), top + 300);

    // Setting the position ends a running fling: the content stays where it was put.
    table->setScrollPosition(top);
    drag();
    eng::Stage::instance().tick(1 / 60.0f);
    ASSERT_GT(table->getScrollPosition(), top + 300);  // flinging
    table->setScrollPosition(top + 40);
    // A second of frames: a fling that was still running would have carried the content away from
    // this position.
    for (int i = 0; i < 60; ++i) eng::Stage::instance().tick(1 / 60.0f);
    EXPECT_FLOAT_EQ(table->getScrollPosition(), top + 40);
    EXPECT_NE(widgetShowing(1), nullptr);
}

TEST_F(TableNodeTest, TouchedRowIsHighlightedAfterTheDelayAndReported) {
    RecordingDelegate delegate;
    makeTable();
    table->delegate = &delegate;
    table->setTouchedItemColor({200, 100, 50}, 128);
    table->reloadData();
    TableItem* row1 = table->getRowWidgets()[1];
    eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
    eng::ColorLayer* highlight = table->getTouchedBackground();

    events.dispatchTouchBegan(1, worldCenter(row1));
    // The highlight is attached as soon as the finger is down but stays transparent during the
    // delay, so a short touch or the start of a drag does not flash. The 20 frames below, a third
    // of a second, are enough for it to reach the opacity set above.
    EXPECT_EQ(highlight->getParent(), row1);
    EXPECT_EQ(highlight->getOpacity(), 0);
    for (int i = 0; i < 20; ++i) eng::Stage::instance().tick(1 / 60.0f);
    EXPECT_EQ(highlight->getOpacity(), 128);
    events.dispatchTouchEnded(1, worldCenter(row1));
    EXPECT_EQ(highlight->getParent(), nullptr);
    EXPECT_EQ(delegate.touched, std::vector<int>{1});

    // Without delay it shows at once; a finger that slides off the row drops it.
    table->touchedItemBackgroundDelay = 0;
    eng::Vec2 start = worldCenter(row1);
    events.dispatchTouchBegan(1, start);
    EXPECT_EQ(highlight->getOpacity(), 255);
    // 500 points to the side is outside the table, which is 400 wide. The touch then ends without
    // a report, so the list still holds only the first tap.
    events.dispatchTouchMoved(1, {start.x + 500, start.y});
    EXPECT_EQ(highlight->getParent(), nullptr);
    events.dispatchTouchEnded(1, {start.x + 500, start.y});
    EXPECT_EQ(delegate.touched, std::vector<int>{1});

    // A drag that starts on a row scrolls the list: the highlight goes, no row is touched.
    events.dispatchTouchBegan(1, start);
    EXPECT_EQ(highlight->getParent(), row1);
    events.dispatchTouchMoved(1, {start.x, start.y + 30});
    EXPECT_EQ(highlight->getParent(), nullptr);
    events.dispatchTouchEnded(1, {start.x, start.y + 30});
    EXPECT_EQ(delegate.touched, std::vector<int>{1});

    // Rows that do not take touches are never highlighted.
    table->itemTouchEnabled = false;
    table->setContentSize({400, 401});  // rebuilds the rows
    table->reloadData();
    // The widgets are fetched again because the rebuild replaced the rows; row1 must not be used
    // from here on.
    tap(worldCenter(table->getRowWidgets()[0]));
    EXPECT_EQ(highlight->getParent(), nullptr);
}

TEST_F(TableNodeTest, KeysChooseARowTheListShowsAndEnterOpensIt) {
    RecordingDelegate delegate;
    source.rows = 46;
    makeTable();  // 400 points: ten rows of 40 show
    table->delegate = &delegate;
    table->reloadData();
    TableView* list = table->getListView();
    // The visible part of the list in world coordinates, against which the rows are measured. It
    // stays the same while the content scrolls.
    const eng::Rect shown =
        list->getParent()->getNodeToWorldTransform().applyToRect(list->getBoundingBox());
    // The chosen row is whole on the screen and wears the frame; no other row does.
    auto expectChosen = [&](int row) {
        // Adds the row number to failure messages, since this check runs for many rows.
        SCOPED_TRACE(row);
        EXPECT_EQ(table->getKeyRow(), row);
        TableItem* item = widgetShowing(row);
        ASSERT_NE(item, nullptr);
        const eng::Rect rect =
            item->getParent()->getNodeToWorldTransform().applyToRect(item->getBoundingBox());
        // Half a point of tolerance absorbs rounding in the transforms.
        EXPECT_GE(rect.minY(), shown.minY() - 0.5f);
        EXPECT_LE(rect.maxY(), shown.maxY() + 0.5f);
        int frames = 0;
        for (TableItem* each : table->getRowWidgets()) {
            if (each->getChildByName("key-row")) {
                ++frames;
                EXPECT_EQ(each, item);
            }
        }
        EXPECT_EQ(frames, 1);
    };
    EXPECT_FALSE(table->keyPressed(eng::KeyCode::ENTER));  // nothing chosen yet
    ASSERT_TRUE(table->keyPressed(eng::KeyCode::DOWN_ARROW));
    expectChosen(0);  // the first key takes the topmost row shown
    for (int i = 0; i < 12; ++i) table->keyPressed(eng::KeyCode::DOWN_ARROW);
    expectChosen(12);
    // The page step is measured here rather than fixed, and the later checks build on it. A key
    // that is not handled gives 0 and fails the next check.
    const int page = table->keyPressed(eng::KeyCode::PAGE_DOWN) ? table->getKeyRow() - 12 : 0;
    EXPECT_GE(page, 8);  // a screenful less one row, so that one row stays in sight
    EXPECT_LT(page, 10);
    expectChosen(12 + page);
    // More than enough: ten steps of at least 8 rows from row 20 or later pass the end, so the
    // choice has to stop at 45.
    for (int i = 0; i < 10; ++i) table->keyPressed(eng::KeyCode::PAGE_DOWN);
    expectChosen(45);  // the last row, no further
    table->keyPressed(eng::KeyCode::PAGE_UP);
    expectChosen(45 - page);
    EXPECT_TRUE(table->keyPressed(eng::KeyCode::ENTER));
    EXPECT_EQ(delegate.touched, std::vector<int>{45 - page});
    for (int i = 0; i < 60; ++i) table->keyPressed(eng::KeyCode::UP_ARROW);
    expectChosen(0);
    // False tells the caller that the key was not used, so it can be passed on.
    EXPECT_FALSE(table->keyPressed(eng::KeyCode::LEFT_ARROW));  // left to the focus ring

    // A touch lets go of the chosen row.
    tap({shown.midX(), shown.midY()});
    EXPECT_EQ(table->getKeyRow(), -1);
    for (TableItem* each : table->getRowWidgets())
        EXPECT_EQ(each->getChildByName("key-row"), nullptr);
}

TEST_F(TableNodeTest, TheWheelOverTheListScrollsItThreeRowsANotch) {
    source.rows = 46;
    makeTable();
    table->reloadData();
    TableView* list = table->getListView();
    const eng::Rect shown =
        list->getParent()->getNodeToWorldTransform().applyToRect(list->getBoundingBox());
    eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
    const float top = table->getScrollPosition();
    events.dispatchWheel({shown.midX(), shown.midY()}, -2);  // towards the player: further down
    // A negative notch count raises the scroll position, which moves towards the end of the list.
    // Two notches of kWheelRows rows, each 40 high, add up to this distance.
    EXPECT_FLOAT_EQ(table->getScrollPosition(), top + 2 * TableNode::kWheelRows * 40);
    events.dispatchWheel({shown.midX(), shown.midY()}, 1);
    EXPECT_FLOAT_EQ(table->getScrollPosition(), top + TableNode::kWheelRows * 40);
    events.dispatchWheel({shown.maxX() + 50, shown.midY()}, 1);  // beside the list: nothing
    EXPECT_FLOAT_EQ(table->getScrollPosition(), top + TableNode::kWheelRows * 40);
    events.dispatchWheel({shown.midX(), shown.midY()}, 10);  // past the top: it stops there
    EXPECT_FLOAT_EQ(table->getScrollPosition(), top);
    ASSERT_NE(widgetShowing(0), nullptr);
}

TEST_F(TableNodeTest, SortableHeadersCycleTheirOrder) {
    source.headerHeight = 30;
    source.columns = 3;
    source.sortable = {0, 1};
    makeTable();
    const auto& columns = table->getColumns();
    ASSERT_NE(columns[0].unsortedIndicator, nullptr);
    EXPECT_EQ(columns[0].ascendingIndicator->getString(), "\xEF\x83\x98");
    EXPECT_EQ(columns[0].descendingIndicator->getString(), "\xEF\x83\x97");
    EXPECT_EQ(columns[0].unsortedIndicator->getString(), "\xEF\x83\x9C");
    EXPECT_EQ(columns[0].unsortedIndicator->getFontKind(), eng::Label::FontKind::TrueType);
    EXPECT_EQ(columns[2].unsortedIndicator, nullptr);
    // Spells out the visible icons, so that two icons shown at once would fail as well, for
    // example as "AU". It reads through the reference and sees the state at the time of the call.
    auto shown = [&](std::size_t i) {
        const TableNode::ColumnInfo& c = columns[i];
        return std::string(c.ascendingIndicator->isVisible() ? "A" : "") +
               (c.descendingIndicator->isVisible() ? "D" : "") +
               (c.unsortedIndicator->isVisible() ? "U" : "");
    };
    EXPECT_EQ(shown(0), "U");

    eng::EventDispatcher& events = *eng::Stage::instance().getEventDispatcher();
    eng::Vec2 header0 = worldCenter(columns[0].header);
    events.dispatchTouchBegan(1, header0);
    EXPECT_EQ(columns[0].header->getBackGroundColor(), (eng::Color3B{220, 220, 220}));
    events.dispatchTouchEnded(1, header0);
    EXPECT_EQ(columns[0].header->getBackGroundColor(), (eng::Color3B{240, 240, 240}));
    EXPECT_EQ(shown(0), "A");
    tap(header0);
    EXPECT_EQ(shown(0), "D");
    // Further taps on the same header switch between ascending and descending; it does not return
    // to unsorted by itself.
    tap(header0);
    EXPECT_EQ(shown(0), "A");
    // Only one column is sorted at a time: choosing another one puts the first back to unsorted.
    tap(worldCenter(columns[1].header));
    EXPECT_EQ(shown(0), "U");
    EXPECT_EQ(shown(1), "A");
    events.dispatchTouchBegan(1, worldCenter(columns[2].header));  // not sortable: no reaction
    EXPECT_EQ(columns[2].header->getBackGroundColor(), (eng::Color3B{240, 240, 240}));
    events.dispatchTouchEnded(1, worldCenter(columns[2].header));
    std::vector<std::pair<int, bool>> expected{{0, true}, {0, false}, {0, true}, {1, true}};
    EXPECT_EQ(source.sorts, expected);

    // The header content of a sortable column gets the room left of its icons.
    table->loadHeaders();
    float iconWidth = columns[0].unsortedIndicator->getContentSize().width;
    EXPECT_NEAR(source.headerSizes[0].width, columns[0].width - 6 - iconWidth, 1e-3);
    EXPECT_FLOAT_EQ(source.headerSizes[0].height, 30);
    EXPECT_FLOAT_EQ(source.headerSizes[2].width, columns[2].width);
    table->setColumnSortedStatus(7, TableNode::SortOrder::Descending);  // ignored
    EXPECT_EQ(shown(1), "A");
}

TEST_F(TableNodeTest, SeparatorOffsetsAndLineLength) {
    makeTable();
    TableItem* item = table->getRowWidgets()[0];
    eng::Node* line = item->getSeparator();
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->getPositionX(), 15);
    // The line runs from 10 to 400 - 20, so it is 370 long. Its length is the content width times
    // the scale, because either of them may stretch it.
    table->setSeparatorOffsets(10, 20);
    EXPECT_FLOAT_EQ(line->getPositionX(), 10);
    EXPECT_FLOAT_EQ(line->getContentSize().width * line->getScaleX(), 370);
    // Offsets of 300 and 100 use up all 400 points. The line then falls back to the left edge with
    // a length of 1, so it never gets an empty or negative size.
    item->setLineOffsets(300, 100);
    EXPECT_FLOAT_EQ(line->getPositionX(), 0);
    EXPECT_FLOAT_EQ(line->getContentSize().width * line->getScaleX(), 1);
}

}  // namespace
