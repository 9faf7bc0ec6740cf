// The row half of TableNode: building the row widgets, recycling them as the list scrolls, and
// the touch highlight.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "ui/TableItem.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"

namespace tg = table_geometry;

namespace {

constexpr float kHighlightFade = 0.1f;
// Lets removeHighlight stop the pending fade by its tag.
constexpr int kHighlightActionTag = 0x7ab1e;

}  // namespace

// In widget order, not row order: after scrolling, the first widget may show a later row than the
// second. The pointers are plain ones, and createItems replaces the widgets behind them.
std::vector<TableItem*> TableNode::getRowWidgets() const {
    std::vector<TableItem*> widgets;
    for (const eng::Ptr<TableItem>& row : rows_) widgets.push_back(row.get());
    return widgets;
}

// Builds a small set of widgets that the rows share. The highlight and the key frame are children
// of row widgets, so both are detached before the old widgets go. Content is filled in at the end
// only if reloadData has already marked the data as loaded.
void TableNode::createItems() {
    removeHighlight();
    clearKeyRow();
    listView_->removeAllItems();
    rows_.clear();

    const eng::Size& listSize = listView_->getContentSize();
    // Start from the list's own height so that fewer rows than before do not leave empty room.
    listView_->setInnerContainerSize(listSize);
    itemCount_ = std::max(0, dataSource_->getNumberOfItems(this));
    // The extra 1 is the row's bottom line: content of 40 makes rows of 41.
    rowHeight_ = dataSource_->getItemHeight(this) + 1;
    topPad_ = tg::topPad(itemCount_, rowHeight_, listView_->getInnerContainerSize().height);
    if (touchedBackground_) touchedBackground_->setContentSize({listSize.width, rowHeight_ + 1});

    int widgets = tg::rowWidgetCount(listSize.height, rowHeight_, itemCount_);
    for (int i = 0; i < widgets; ++i) {
        TableItem* item = TableItem::create({listSize.width, rowHeight_});
        if (!item) continue;
        item->setTouchEnabled(itemTouchEnabled);
        item->addTouchEventListener([this, item](eng::Object*, eng::Widget::TouchEventType type) {
            onItemTouch(item, type);
        });
        item->setTag(i);
        item->row = i;
        item->setLineOffsets(separatorLeft_, separatorRight_);
        item->setPosition(0, tg::rowY(i, itemCount_, rowHeight_, topPad_));
        listView_->pushBackCustomItem(item);
        rows_.emplace_back(item);
    }
    // The list holds only the shared widgets, so the scrolled height must come from the row count:
    // 100 rows of 41 need 4100, however few widgets exist. The jump to the top follows because the
    // top position depends on this height.
    float rowsHeight = static_cast<float>(itemCount_) * rowHeight_;
    listView_->forceDoLayout();
    const eng::Size& content = listView_->getInnerContainerSize();
    listView_->setInnerContainerSize({content.width, std::max(content.height, rowsHeight)});
    listView_->jumpToTop();
    updateVisibleItems();
}

// Marks each widget as stale but rebuilds only those in view; the others keep the mark until they
// scroll in. The row count and height are not asked for again here, as createItems reads them.
void TableNode::reloadData() {
    listView_->stopAutoScroll();
    for (eng::Ptr<TableItem>& row : rows_) row->needsUpdate = true;
    dataLoaded_ = true;
    updateVisibleItems();
}

void TableNode::updateVisibleItems() {
    // An empty rows_ would also make the remainder below divide by zero.
    if (!dataLoaded_ || itemCount_ < 1 || rowHeight_ <= 0.001f || rows_.empty()) return;
    float y = listView_->getInnerContainerPosition().y;
    tg::RowRange range =
        tg::visibleRows(itemCount_, rowHeight_, topPad_, listView_->getContentSize().height, y);
    for (int r = range.first; r <= range.last; ++r) {
        // Row r always uses widget r modulo the number of widgets. With 8 widgets, rows 5 to 11
        // use 5, 6, 7, 0, 1, 2, 3, so scrolling one row on rebuilds one widget and leaves the
        // others alone.
        TableItem* item = rows_[static_cast<std::size_t>(r) % rows_.size()];
        eng::Vec2 place(0, tg::rowY(r, itemCount_, rowHeight_, topPad_));
        // A different place means the widget last served another row, so its content is stale.
        if (item->getPosition() != place) {
            item->setPosition(place);
            item->row = r;
            item->needsUpdate = true;
        }
        if (item->needsUpdate) {
            item->row = r;
            updateItemContent(item, r);
            item->needsUpdate = false;
        }
    }
    placeKeyRowFrame();
}

void TableNode::updateItemContent(TableItem* item, int row) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const ColumnInfo& column = columns_[i];
        int index = static_cast<int>(i);
        // Content gets the row height without the bottom line and starts at y 1, just above it.
        fitContent(item, index, {column.width, rowHeight_ - 1}, column.itemMargins,
                   column.itemContentPosition, {column.x, 1}, [&](const eng::Size& size) {
                       return dataSource_->getItemContent(this, size, row, index);
                   });
    }
}

float TableNode::getScrollPosition() const { return listView_->getInnerContainerPosition().y; }

void TableNode::setScrollPosition(float y) {
    // At low the first row touches the top of the list; at 0 the content's lower end is in view. A
    // list of 300 over content of 4100 allows -3800 to 0. The inner min keeps the clamp's bounds
    // in order when the content is shorter than the list.
    float low = listView_->getContentSize().height - listView_->getInnerContainerSize().height;
    eng::Vec2 position = listView_->getInnerContainerPosition();
    listView_->jumpToPosition({position.x, std::clamp(y, std::min(low, 0.0f), 0.0f)});
}

void TableNode::onScrollEvent() {
    // The delegate hears of the scroll before the widgets are handed to their new rows.
    if (delegate) delegate->onTableScrolled(this, listView_->getInnerContainerPosition());
    updateVisibleItems();
}

void TableNode::removeHighlight() {
    if (!touchedBackground_) return;
    // Stopped before detaching, so that an old fade cannot carry on when the node is put under the
    // next row.
    touchedBackground_->stopAllActionsByTag(kHighlightActionTag);
    touchedBackground_->removeFromParent();
}

void TableNode::onItemSelected() {
    auto* item = dynamic_cast<TableItem*>(listView_->getItem(listView_->getCurSelectedIndex()));
    // The list's index counts widgets, so the data row is taken from the widget itself.
    if (item && delegate) delegate->onTableItemTouched(this, item->row);
}

void TableNode::onItemTouch(TableItem* item, eng::Widget::TouchEventType type) {
    switch (type) {
        case eng::Widget::TouchEventType::BEGAN: {
            if (!touchedBackground_) return;
            // One highlight node serves all rows and must leave its old parent before it joins
            // this one.
            removeHighlight();
            touchedBackground_->setPosition(0, 0);
            item->addChild(touchedBackground_, -1);
            if (touchedItemBackgroundDelay > 0) {
                // Invisible until the delay is over, so a press that turns into a drag before then
                // shows no highlight.
                touchedBackground_->setOpacity(0);
                eng::Action* fade = eng::Sequence::create(
                    {eng::DelayTime::create(touchedItemBackgroundDelay),
                     eng::FadeTo::create(kHighlightFade, touchedItemColor_.a)});
                fade->setTag(kHighlightActionTag);
                touchedBackground_->runAction(fade);
            } else {
                touchedBackground_->setOpacity(255);
            }
            break;
        }
        case eng::Widget::TouchEventType::MOVED:
            // The highlight goes once the finger has left the row (or the list took the touch
            // over as a drag).
            if (!item->isHighlighted()) removeHighlight();
            break;
        case eng::Widget::TouchEventType::ENDED:
        case eng::Widget::TouchEventType::CANCELED:
            removeHighlight();
            break;
    }
}
