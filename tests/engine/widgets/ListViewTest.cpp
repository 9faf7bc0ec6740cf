/*
 * Exercises the list widget's layout, drawing, scrolling and selection on a simulated stage. The
 * fixture adds a list to the scene and logs its selection events; tests fill it with addRow, then
 * compare positions or send touches. In a vertical list, content coordinates run upwards from the
 * bottom of the inner container, so the first item has the highest y. Content taller than the
 * 300-high view starts at a negative y, which rises to 0 as the list is scrolled to its end. Touch
 * points come from middleOf, which depends on the current layout and scroll position.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/widgets/HBox.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/WidgetTestSupport.h"

namespace {

using eng::ListView;
using eng::Vec2;

// A 200 × 300 list at (10, 20) in a running scene.
class ListViewTest : public eng::test::WidgetFixture {
  protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        list = ListView::create();
        list->setContentSize({200, 300});
        list->setPosition(10, 20);
        scene->addChild(list);
        // The index is read during the event, so the log also shows that it is already set when
        // the start event comes.
        list->addEventListener([this](ListView* sender, ListView::EventType type) {
            EXPECT_EQ(sender, list);
            log.push_back(std::string(type == ListView::EventType::ON_SELECTED_ITEM_START
                                          ? "start "
                                          : "end ") +
                          std::to_string(sender->getCurSelectedIndex()));
        });
    }

    // Rows take touches by default here because a row that does not is not selected.
    eng::HBox* addRow(float width, float height, bool touchable = true) {
        auto* row = eng::HBox::create({width, height});
        row->setTouchEnabled(touchable);
        list->pushBackCustomItem(row);
        return row;
    }
    // The world point at the middle of an item.
    static Vec2 middleOf(eng::Widget* item) {
        const eng::Size& size = item->getContentSize();
        return item->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    ListView* list = nullptr;
    std::vector<std::string> log;
};

TEST_F(ListViewTest, StackedItemsRunDownFromTheTopWithMarginsAndGravity) {
    struct Case {
        ListView::Gravity gravity;
        float x;  // of the 100-wide item
    } cases[] = {{ListView::Gravity::LEFT, 0},
                 {ListView::Gravity::RIGHT, 100},
                 {ListView::Gravity::CENTER_HORIZONTAL, 50}};
    for (const Case& c : cases) {
        list->removeAllItems();
        list->setItemsMargin(10);
        list->setGravity(c.gravity);
        for (int i = 0; i < 5; ++i) addRow(i == 1 ? 100 : 200, 80);
        list->getItem(3)->setAnchorPoint({0.5f, 0.5f});
        list->forceDoLayout();
        // 5 × 80 + 4 × 10 = 440 high: the top of the content is at 440.
        EXPECT_EQ(list->getInnerContainerSize(), eng::Size(200, 440));
        // Rows are 80 + 10 = 90 apart: item 0 has its bottom at 440 - 80 = 360, item 1 at 270 and
        // item 3 at 90. Item 3 is anchored at its centre, which adds 100 across and 40 up.
        EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 360));
        EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(c.x, 270));
        EXPECT_EQ(list->getItem(3)->getPosition(), Vec2(100, 90 + 40)) << "anchors are respected";
        EXPECT_EQ(list->getItem(4)->getPosition(), Vec2(0, 0));
        EXPECT_EQ(list->getInnerContainerPosition().y, 300 - 440) << "the top is shown";
    }
}

TEST_F(ListViewTest, RowsAreDrawnExactlyWhileTheyMeetTheViewScrollingBothWays) {
    // 40 rows of 30 with margins of 5 under a 300-high view; each row's background red is its
    // index.
    constexpr int kRows = 40;
    list->setItemsMargin(5);
    for (int i = 0; i < kRows; ++i) {
        eng::HBox* row = addRow(200, 30);
        row->setBackGroundColorType(eng::HBox::BackGroundColorType::SOLID);
        row->setBackGroundColor({static_cast<std::uint8_t>(i), 0, 0});
    }
    list->forceDoLayout();
    // The rows whose rectangle meets the view, edges included, found by looking at every one.
    auto rowsInView = [this] {
        std::set<int> rows;
        // Adding the container's y turns a row's content coordinates into view coordinates, where
        // the view spans 0 to 300.
        float y = list->getInnerContainerPosition().y;
        for (int i = 0; i < kRows; ++i) {
            eng::Rect box = list->getItem(i)->getBoundingBox();
            if (box.maxY() + y >= 0 && box.minY() + y <= 300) rows.insert(i);
        }
        return rows;
    };
    // The content is 40 × 30 + 39 × 5 = 1395 high, so top is -1095 and the positions run from
    // there to 0.
    const float top = 300 - list->getInnerContainerSize().height;
    // Down to the end and back up in steps that are no divisor of the rows' pitch, so that rows
    // enter and leave at the top edge and at the bottom edge, one by one and in pairs.
    std::vector<float> positions;
    // Both steps, 13 and 29, are shorter than the pitch of 35, so no row is passed over as the
    // first or last one in view.
    for (float y = top; y < 0; y += 13) positions.push_back(y);
    for (float y = 0; y > top; y -= 29) positions.push_back(y);
    positions.push_back(top);
    std::set<int> seenFirst, seenLast;
    for (float y : positions) {
        list->setInnerContainerPosition({0, y});
        tick(kFrame);
        std::set<int> expected = rowsInView();
        std::vector<int> drawn = redsOfClippedRects();
        ASSERT_EQ(std::set<int>(drawn.begin(), drawn.end()), expected) << "content at " << y;
        seenFirst.insert(*expected.begin());
        seenLast.insert(*expected.rbegin());
    }
    // At y 0 row 31 is the first in view, its bottom edge at 1365 - 31 × 35 = 280, while row 30
    // begins at 315. The first row thus runs from 0 to 31, which is 32 rows. At the top the last
    // row in view is 8, as its upper edge is at 300 - 8 × 35 = 20.
    EXPECT_EQ(seenFirst.size(), static_cast<std::size_t>(kRows - 8)) << "every row left at the top";
    EXPECT_TRUE(seenLast.count(kRows - 1) && seenLast.count(8)) << "rows entered at the bottom";
}

TEST_F(ListViewTest, AHorizontalListRunsLeftToRight) {
    list->setDirection(ListView::Direction::HORIZONTAL);
    list->setGravity(ListView::Gravity::BOTTOM);
    list->setItemsMargin(5);
    addRow(150, 100);
    addRow(150, 300);
    list->forceDoLayout();
    EXPECT_EQ(list->getInnerContainerSize(), eng::Size(305, 300));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(155, 0));
    list->setDirection(ListView::Direction::BOTH);
    EXPECT_EQ(list->getDirection(), ListView::Direction::HORIZONTAL) << "refused";
}

TEST_F(ListViewTest, AbsoluteItemsKeepTheirPlacesAndTheContentHoldsThem) {
    list->setItemLayout(ListView::ItemLayout::ABSOLUTE);
    addRow(200, 40)->setPosition(0, 960);
    addRow(200, 40)->setPosition(0, 200);
    list->forceDoLayout();
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 960));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 200));
    // The upper item ends at 960 + 40 = 1000, which sets the height.
    EXPECT_EQ(list->getInnerContainerSize(), eng::Size(200, 1000));
    list->setInnerContainerSize({200, 2000});
    // A size set by hand has to survive this call because no item changed since the last layout.
    list->doLayout();
    EXPECT_EQ(list->getInnerContainerSize().height, 2000) << "nothing changed, no new layout";
}

TEST_F(ListViewTest, ItemsCanBeInsertedFoundAndRemoved) {
    eng::HBox* a = addRow(200, 50);
    eng::HBox* c = addRow(200, 50);
    auto* b = eng::HBox::create({200, 50});
    list->insertCustomItem(b, 1);
    list->insertCustomItem(a, 0);  // already in the list: ignored
    EXPECT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getIndex(b), 1);
    EXPECT_EQ(list->getIndex(c), 2);
    EXPECT_EQ(list->getItem(3), nullptr);
    EXPECT_EQ(b->getParent(), list->getInnerContainer());
    list->removeItem(0);
    // The pointer can still be used after the removal: create left a reference with the
    // autorelease pool, which has not been drained yet.
    EXPECT_EQ(list->getIndex(a), -1);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_GT(a->referenceCount(), 0u) << "alive to the end of the frame";
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ListViewTest, ATapSelectsAnItemAndADragDoesNot) {
    for (int i = 0; i < 10; ++i) addRow(200, 60);
    list->forceDoLayout();
    std::vector<std::string> touches;
    recordTouches(list->getItem(1), &touches, "item ");
    // This listener is added beside the fixture's, so both logs fill. It shows the order too: the
    // list hears of a touch before the item does.
    list->addEventListener([&](ListView*, ListView::EventType type) {
        touches.push_back(type == ListView::EventType::ON_SELECTED_ITEM_START ? "list start"
                                                                              : "list end");
    });

    tap(middleOf(list->getItem(1)));
    EXPECT_EQ(log, (std::vector<std::string>{"start 1", "end 1"}));
    EXPECT_EQ(touches,
              (std::vector<std::string>{"list start", "item BEGAN", "list end", "item ENDED"}));
    EXPECT_EQ(list->getCurSelectedIndex(), 1);

    log.clear();
    Vec2 from = middleOf(list->getItem(2));
    drag(from, from + Vec2(0, 100));
    EXPECT_EQ(log, std::vector<std::string>{"start 2"}) << "a drag selects nothing";
    // The content started at 300 - 600 = -300 and must have risen by more than half of the drag's
    // 100.
    EXPECT_GT(list->getInnerContainerPosition().y, 300 - 600 + 50);

    log.clear();
    run(3);
    // middleOf is asked only now, after the list had time to settle. Row 5's middle lies 270 above
    // the content's bottom, so with the content between -250 and 0 it falls inside the view.
    tap(middleOf(list->getItem(5)));
    EXPECT_EQ(log, (std::vector<std::string>{"start 5", "end 5"}));
}

TEST_F(ListViewTest, ASecondFingerNeitherSelectsNorScrolls) {
    for (int i = 0; i < 10; ++i) addRow(200, 60);
    list->forceDoLayout();
    Vec2 first = middleOf(list->getItem(0)), second = middleOf(list->getItem(2));
    press(first);
    dispatcher().dispatchTouchBegan(2, second);
    dispatcher().dispatchTouchMoved(2, second + Vec2(0, 80));
    dispatcher().dispatchTouchEnded(2, second + Vec2(0, 80));
    EXPECT_EQ(list->getInnerContainerPosition().y, 300 - 600);
    lift(first);
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "end 0"}));
}

TEST_F(ListViewTest, TheSelectedIndexFollowsInsertionsAndRemovals) {
    for (int i = 0; i < 4; ++i) addRow(200, 60);
    tick(kFrame);  // laid out before it is drawn
    tap(middleOf(list->getItem(2)));
    ASSERT_EQ(list->getCurSelectedIndex(), 2);
    // Call the rows A B C D with C selected. A new first row moves C to 3, removing A brings it
    // back to 2, and removing C itself leaves -1.
    list->insertCustomItem(eng::HBox::create({200, 60}), 0);
    EXPECT_EQ(list->getCurSelectedIndex(), 3);
    list->removeItem(1);
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
    list->removeItem(2);
    EXPECT_EQ(list->getCurSelectedIndex(), -1) << "the selected item is gone";
}

TEST_F(ListViewTest, ItemsThatTakeNoTouchesAreNotSelected) {
    addRow(200, 60, false);
    tap(middleOf(list->getItem(0)));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
}

}  // namespace
