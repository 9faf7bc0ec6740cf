// The keyboard and wheel half of TableNode: a row chosen by keys, its frame, and the wheel.
#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/KeyCode.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Stage.h"
#include "ui/TableItem.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace tg = table_geometry;

namespace {

// The light line is one unit thinner than this.
constexpr float kFrameWidth = 3;
constexpr eng::Color4F kFrameDark{0.05f, 0.05f, 0.05f, 1};
constexpr eng::Color4F kFrameLight{1.0f, 0.85f, 0.1f, 1};
// Above the cells' content, so that a flag does not hide the frame.
constexpr int kFrameZOrder = 50;

// A frame inside `size`: a dark line with a light one inside it, seen on any row.
void drawFrame(eng::DrawNode* node, const eng::Size& size) {
    // The same node is drawn again whenever the frame moves to another widget, so the old lines
    // must go first.
    node->clear();
    auto frame = [node, &size](float inset, float width, const eng::Color4F& color) {
        const float x0 = inset, y0 = inset, x1 = size.width - inset, y1 = size.height - inset;
        node->drawSolidRect({x0, y0}, {x1, y0 + width}, color);
        node->drawSolidRect({x0, y1 - width}, {x1, y1}, color);
        node->drawSolidRect({x0, y0}, {x0 + width, y1}, color);
        node->drawSolidRect({x1 - width, y0}, {x1, y1}, color);
    };
    // Measured from each edge, the dark line covers 1 to 4 and the light one 4 to 6.
    frame(1, kFrameWidth, kFrameDark);
    frame(1 + kFrameWidth, kFrameWidth - 1, kFrameLight);
}

}  // namespace

// One less than the rows that fit whole, so a page step leaves a row of the old page in sight: a
// list 300 high with rows of 41 fits 7 and gives 6. The result is at least 1, or the page keys
// would not move on a low list.
int TableNode::rowsPerPage() const {
    if (rowHeight_ <= 0) return 1;
    return std::max(1, static_cast<int>(listView_->getContentSize().height / rowHeight_) - 1);
}

// Returns true when the key was used. Enter and space count as used only once a row is chosen, and
// then even without a delegate. Steps past either end stop at the first or last row.
bool TableNode::keyPressed(eng::KeyCode key) {
    if (!dataLoaded_ || itemCount_ < 1 || !isVisible()) return false;
    int step = 0;
    switch (key) {
        case eng::KeyCode::UP_ARROW:
            step = -1;
            break;
        case eng::KeyCode::DOWN_ARROW:
            step = 1;
            break;
        case eng::KeyCode::PAGE_UP:
            step = -rowsPerPage();
            break;
        case eng::KeyCode::PAGE_DOWN:
            step = rowsPerPage();
            break;
        case eng::KeyCode::ENTER:
        case eng::KeyCode::SPACE:
            if (keyRow_ < 0) return false;
            if (delegate) delegate->onTableItemTouched(this, keyRow_);
            return true;
        default:
            return false;
    }
    if (keyRow_ < 0) {
        // The first key starts on the topmost row shown.
        const tg::RowRange shown =
            tg::visibleRows(itemCount_, rowHeight_, topPad_, listView_->getContentSize().height,
                            getScrollPosition());
        int top = shown.first;
        // Skips rows whose upper edge is cut off by the top of the list; half a unit of slack
        // absorbs rounding. With height 300, row height 50 and position -180, a row at 450 reaches
        // 320 and is skipped, while the next at 400 reaches 270 and is taken.
        while (top < shown.last &&
               tg::rowY(top, itemCount_, rowHeight_, topPad_) + rowHeight_ + getScrollPosition() >
                   listView_->getContentSize().height + 0.5f)
            ++top;
        chooseKeyRow(std::clamp(top, 0, itemCount_ - 1));
        return true;
    }
    chooseKeyRow(std::clamp(keyRow_ + step, 0, itemCount_ - 1));
    return true;
}

void TableNode::chooseKeyRow(int row) {
    keyRow_ = row;
    // Scroll just enough to show the whole row.
    const float bottom = tg::rowY(row, itemCount_, rowHeight_, topPad_);
    const float height = listView_->getContentSize().height;
    float position = getScrollPosition();
    // The scroll position is 0 or negative and is added to a row's own y. With height 300 and rows
    // of 50, a row at 450 seen from position -100 ends at 400, so the position becomes -200. The
    // lower edge is tested last and so wins if the row is higher than the list.
    if (bottom + rowHeight_ + position > height) position = height - bottom - rowHeight_;
    if (bottom + position < 0) position = -bottom;
    listView_->stopAutoScroll();
    setScrollPosition(position);
    // Must run before the frame is placed: it hands the recycled widget to the chosen row, and the
    // frame goes only on a widget that carries that row's number.
    updateVisibleItems();
    placeKeyRowFrame();
}

void TableNode::clearKeyRow() {
    // -1 means no row is chosen. The frame node is only detached and serves the next choice.
    keyRow_ = -1;
    if (keyRowFrame_) keyRowFrame_->removeFromParent();
}

void TableNode::placeKeyRowFrame() {
    if (keyRow_ < 0 || rows_.empty()) return;
    TableItem* item = rows_[static_cast<std::size_t>(keyRow_) % rows_.size()];
    // The widget now shows another row, so the chosen one is scrolled out of sight. With 8
    // widgets, row 10 belongs to widget 2, which may be showing row 2. keyRow_ stays, and the
    // frame returns with its row.
    if (item->row != keyRow_) {
        if (keyRowFrame_) keyRowFrame_->removeFromParent();
        return;
    }
    if (!keyRowFrame_) {
        keyRowFrame_ = eng::DrawNode::create();
        if (!keyRowFrame_) return;
        keyRowFrame_->setName("key-row");
    }
    if (keyRowFrame_->getParent() == item) return;
    keyRowFrame_->removeFromParent();
    drawFrame(keyRowFrame_, item->getContentSize());
    keyRowFrame_->setContentSize(item->getContentSize());
    item->addChild(keyRowFrame_, kFrameZOrder);
}

void TableNode::onWheel(const eng::Vec2& point, float steps) {
    if (!isVisible() || !listView_) return;
    // The bounding box is in the parent's coordinates, hence the parent's transform; the list's
    // own would count its position twice.
    const eng::Rect area =
        listView_->getParent()->getNodeToWorldTransform().applyToRect(listView_->getBoundingBox());
    if (!area.containsPoint(point)) return;
    listView_->stopAutoScroll();
    // Positive steps lower the position, which moves towards the first row; setScrollPosition
    // stops at the ends.
    setScrollPosition(getScrollPosition() - steps * static_cast<float>(kWheelRows) * rowHeight_);
}

void TableNode::onEnter() {
    eng::Node::onEnter();
    eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
    wheelListener_ = events->addCustomEventListener(
        eng::EventDispatcher::kWheelEvent, [this](eng::EventCustom* event) {
            const auto* wheel =
                static_cast<const eng::EventDispatcher::Wheel*>(event->getUserData());
            if (wheel) onWheel(wheel->point, wheel->steps);
        });
    // A touch lets go of the row chosen by keys (the touch goes on).
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        clearKeyRow();
        return false;
    };
    // Before the list, which takes the touches on its rows.
    events->addEventListenerWithFixedPriority(touches, -1);
    touchListener_ = touches;
    // The arrows and page keys choose rows even while the focus ring is on a button.
    for (eng::KeyCode key : {eng::KeyCode::UP_ARROW, eng::KeyCode::DOWN_ARROW,
                             eng::KeyCode::PAGE_UP, eng::KeyCode::PAGE_DOWN})
        eng::FocusNavigator::instance().reserveKey(this, key);
}

// Undoes onEnter. Both listeners capture this table, so they must not outlive its time on the
// stage, and the cleared pointers keep a later exit from removing them twice.
void TableNode::onExit() {
    eng::FocusNavigator::instance().releaseKeys(this);
    eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
    if (wheelListener_) events->removeEventListener(wheelListener_);
    if (touchListener_) events->removeEventListener(touchListener_);
    wheelListener_ = nullptr;
    touchListener_ = nullptr;
    eng::Node::onExit();
}
