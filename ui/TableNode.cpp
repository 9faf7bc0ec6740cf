/*
 * Builds a table from a fixed header row and a scrolling list beneath it, taking counts, heights
 * and cell nodes from a data source. Initialisation makes the list, then the columns and headers,
 * and sets the size last, because the resize computes the column spans, lays out the headers and
 * builds the rows from what exists by then. Header and row cells both go through fitContent, which
 * is handed the stored margins and positions. A touched sortable header changes its icons first
 * and then asks the source to sort.
 */
#include "ui/TableNode.h"

#include <algorithm>
#include <array>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "ui/NodeGeometry.h"
#include "ui/TableItem.h"
#include "ui/TableView.h"

namespace tg = table_geometry;

namespace {

// The gap between the right edge of the widest sort icon and the right edge of its column.
constexpr float kIconRightInset = 6;
constexpr float kSeparatorShare = 0.8f;

// The sort icons of a column, some of which may be null.
std::array<eng::Label*, 3> indicators(const TableNode::ColumnInfo& column) {
    return {column.ascendingIndicator.get(), column.descendingIndicator.get(),
            column.unsortedIndicator.get()};
}

}  // namespace

TableNode* TableNode::create(TableNodeDataSource* dataSource, const eng::Size& size,
                             float indicatorFontSize) {
    return eng::createAutoreleased(new TableNode(), [&](TableNode* table) {
        return table->initWithDataAndSize(dataSource, size, indicatorFontSize);
    });
}

bool TableNode::initWithDataAndSize(TableNodeDataSource* dataSource, const eng::Size& size,
                                    float indicatorFontSize) {
    // The source is checked first because header height and column count are asked of it during
    // initialisation.
    if (!dataSource || !Node::init()) return false;
    dataSource_ = dataSource;
    indicatorFontSize_ = indicatorFontSize;

    listView_ = TableView::create();
    if (!listView_) return false;
    listView_->setDirection(eng::ScrollView::Direction::VERTICAL);
    listView_->setItemLayout(eng::ListView::ItemLayout::ABSOLUTE);
    listView_->setBounceEnabled(true);
    listView_->setItemsMargin(0);
    listView_->setAnchorPoint({0, 0});
    listView_->setPosition(0, 0);
    listView_->setScrollBarAutoHideEnabled(true);
    listView_->setScrollBarAutoHideTime(0.5f);
    listView_->setScrollBarWidth(7);
    listView_->setScrollBarPositionFromCorner({8, 7});
    addChild(listView_);

    // Must precede setContentSize, which fills in the positions and widths of the columns made
    // here.
    createColumnsAndHeaders();

    touchedBackground_ = eng::ColorLayer::create(touchedItemColor_, 0, 0);
    setContentSize(size);

    listView_->addEventListener([this](eng::ListView*, eng::ListView::EventType type) {
        if (type == eng::ListView::EventType::ON_SELECTED_ITEM_END) onItemSelected();
    });
    listView_->addEventListener([this](eng::Object*, eng::ScrollView::EventType type) {
        if (type == eng::ScrollView::EventType::SCROLLING) onScrollEvent();
    });
    return true;
}

float TableNode::headerHeight() const {
    return dataSource_->getHeaderHeight(const_cast<TableNode*>(this));
}

void TableNode::createColumnsAndHeaders() {
    int count = std::max(0, dataSource_->getNumberOfColumns(this));
    bool withHeader = headerHeight() > 0;
    // Sized even without a header row, since the rows need the columns too. Other code keeps plain
    // indexes into this vector, which is not resized afterwards.
    columns_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!withHeader) continue;
        // One line serves the whole header, so the first column creates it.
        if (!headerLine_) {
            headerLine_ = createTableLine(lineColor);
            if (headerLine_) addChild(headerLine_, 10);
        }
        createHeader(i, columns_[static_cast<std::size_t>(i)], i == count - 1);
    }
}

void TableNode::createHeader(int column, ColumnInfo& info, bool last) {
    info.header = eng::HBox::create();
    if (!info.header) return;
    info.header->setBackGroundColorType(eng::Widget::BackGroundColorType::SOLID);
    info.header->setBackGroundColor(headerColor);
    bool sortable = dataSource_->canSortColumn(column);
    if (sortable) {
        // Each icon is a child of the header and starts out matching SortOrder::None, with just
        // the unsorted one visible.
        auto icon = [&](const char* glyph, bool visible) {
            eng::Label* label = eng::Label::createWithTTF(glyph, kIconFont, indicatorFontSize_);
            if (!label) return label;
            label->setTextColor(eng::Color4B(indicatorColor, 255));
            label->setVisible(visible);
            info.header->addChild(label);
            return label;
        };
        info.ascendingIndicator = icon(kAscendingIcon, false);
        info.descendingIndicator = icon(kDescendingIcon, false);
        info.unsortedIndicator = icon(kUnsortedIcon, true);
        // Only sortable headers answer touches.
        info.header->addTouchEventListener(
            [this, column](eng::Object*, eng::Widget::TouchEventType type) {
                onHeaderTouch(column, type);
            });
        info.header->setTouchEnabled(true);
    }
    // Added to the table and not to the list, so the header stays put while the rows scroll.
    addChild(info.header);
    if (!last) {
        info.separator = createTableLine(lineColor);
        if (info.separator) addChild(info.separator, 10);
    }
}

void TableNode::setContentSize(const eng::Size& size) {
    eng::Size old = getContentSize();
    Node::setContentSize(size);
    if (!listView_) return;  // during Node::init
    if (size.width != old.width) calculateColumnParameters(size.width);
    // The header row hangs from the top edge, so a new height moves it too.
    if (size != old) layoutHeaders();
    // The list sits at the bottom and gets what the header leaves: a height of 300 with a header
    // of 40 makes a list of 260. The rows are rebuilt even when the size is unchanged.
    float header = headerHeight();
    listView_->setContentSize({size.width, header > 0 ? size.height - header : size.height});
    createItems();
}

// Turns the relative widths into a position and a width per column. The loop relies on getting a
// span for each column.
void TableNode::calculateColumnParameters(float totalWidth) {
    std::vector<tg::ColumnSpan> spans = tg::columnSpans(
        dataSource_->getColumnRelativeWidths(this), static_cast<int>(columns_.size()), totalWidth);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        columns_[i].x = spans[i].x;
        columns_[i].width = spans[i].width;
    }
}

// At a height of 300 a header of 40 starts at 260, where its line is drawn too. The header
// contents are fitted by loadHeaders, which has to run after this because it reads the sizes and
// icon places set here.
void TableNode::layoutHeaders() {
    float hh = headerHeight();
    if (hh <= 0) return;
    const eng::Size& size = getContentSize();
    float top = size.height - hh;
    if (headerLine_) {
        stretchTableLine(headerLine_, size.width, 1);
        headerLine_->setAnchorPoint({0, 0});
        headerLine_->setPosition(0, top);
    }
    for (ColumnInfo& column : columns_) {
        if (!column.header) continue;
        column.header->setContentSize({column.width, hh});
        column.header->setAnchorPoint({0, 0});
        column.header->setPosition(column.x, top);
        // The icons share one centre, so switching them does not shift the symbol. With a column
        // of 100 and a widest icon of 12 the centre is 100 − 6 − 6 = 88 and the right edge 94.
        float widest = 0;
        for (eng::Label* icon : indicators(column)) {
            if (icon) widest = std::max(widest, icon->getContentSize().width);
        }
        for (eng::Label* icon : indicators(column)) {
            if (!icon) continue;
            icon->setAnchorPoint({0.5f, 0.5f});
            icon->setPosition(column.width - kIconRightInset - widest / 2, hh / 2);
        }
        if (column.separator) {
            stretchTableLine(column.separator, 1, kSeparatorShare * hh);
            column.separator->setAnchorPoint({0, 0.5f});
            column.separator->setPosition(column.x + column.width - 1, top + hh / 2);
        }
    }
}

// Swaps the node of one cell: the old one is removed by its tag, then `provide` is asked for a new
// one. `origin` is where the cell begins within its parent, needed because a row holds the cells
// of all its columns while a header holds a single one.
void TableNode::fitContent(eng::Node* cell, int column, const eng::Size& available,
                           const Margins& margins, const eng::Vec2& position,
                           const eng::Vec2& origin,
                           const std::function<eng::Node*(const eng::Size&)>& provide) {
    tg::CellFit fit = tg::fitCell(available, margins);
    int tag = column + kContentTagBase;
    cell->removeChildByTag(tag);
    // The old content is gone by now, so null leaves the cell empty.
    eng::Node* content = provide(fit.content);
    if (!content) return;
    scaleNodeFull(content, fit.content);
    eng::Size scaled = scaledSize(content);
    content->setAnchorPoint({0, 0});
    // `position` shares out the free space: a node 60 wide in a box of 100 at 0.5 starts 20 after
    // the left margin.
    content->setPosition(origin.x + fit.left + (fit.content.width - scaled.width) * position.x,
                         origin.y + fit.bottom + (fit.content.height - scaled.height) * position.y);
    // The source may hand out a node still attached somewhere; it has to leave that parent before
    // being added here.
    if (content->getParent()) content->removeFromParent(false);
    cell->addChild(content, 0, tag);
}

void TableNode::loadHeaders() {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        ColumnInfo& column = columns_[i];
        if (!column.header) continue;
        const eng::Size& cellSize = column.header->getContentSize();
        float width = cellSize.width;
        // The content ends where the leftmost icon begins: in a column of 100 with an icon 12 wide
        // centred at 88 that is 82. Hidden icons count as well, so the room stays the same
        // whatever the sort order.
        for (eng::Label* icon : indicators(column)) {
            if (icon) width = std::min(width, icon->getBoundingBox().minX());
        }
        int index = static_cast<int>(i);
        fitContent(column.header, index, {width, cellSize.height}, headerMargins_,
                   column.headerContentPosition, {0, 0}, [&](const eng::Size& size) {
                       return dataSource_->getHeaderContent(this, size, index);
                   });
    }
}

// Changes the stored order and the icons but sorts nothing. A bad column returns before the others
// are reset.
void TableNode::setColumnSortedStatus(int column, SortOrder order) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        ColumnInfo& info = columns_[i];
        info.sortStatus = static_cast<int>(i) == column ? order : SortOrder::None;
        if (info.ascendingIndicator)
            info.ascendingIndicator->setVisible(static_cast<int>(i) == column &&
                                                order == SortOrder::Ascending);
        if (info.descendingIndicator)
            info.descendingIndicator->setVisible(info.sortStatus == SortOrder::Descending);
        if (info.unsortedIndicator)
            info.unsortedIndicator->setVisible(info.sortStatus == SortOrder::None);
    }
}

void TableNode::onHeaderPressed(int column) {
    if (column < 0 || column >= static_cast<int>(columns_.size()) ||
        !dataSource_->canSortColumn(column))
        return;
    SortOrder next = columns_[static_cast<std::size_t>(column)].sortStatus == SortOrder::Ascending
                         ? SortOrder::Descending
                         : SortOrder::Ascending;
    // The new order is stored before sorting, so a source that reloads the table within sortData
    // already finds it in place.
    setColumnSortedStatus(column, next);
    dataSource_->sortData(column, next == SortOrder::Ascending);
}

void TableNode::onHeaderTouch(int column, eng::Widget::TouchEventType type) {
    eng::HBox* header = columns_[static_cast<std::size_t>(column)].header;
    switch (type) {
        case eng::Widget::TouchEventType::BEGAN:
            header->setBackGroundColor(headerPressedColor);
            break;
        case eng::Widget::TouchEventType::MOVED:
            break;
        case eng::Widget::TouchEventType::ENDED:
            header->setBackGroundColor(headerColor);
            onHeaderPressed(column);
            break;
        case eng::Widget::TouchEventType::CANCELED:
            // Also a finger that slid off the header: it lets go without pressing it.
            header->setBackGroundColor(headerColor);
            break;
    }
}

void TableNode::forColumns(int column, const std::function<void(ColumnInfo&)>& change) {
    if (column < -1 || column >= static_cast<int>(columns_.size())) return;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (column == -1 || static_cast<int>(i) == column) change(columns_[i]);
    }
}

// Stored only: cells already filled keep their place until they are asked for again, for example
// after reloadData.
void TableNode::setItemMargins(float left, float top, float right, float bottom, int column) {
    forColumns(column, [&](ColumnInfo& info) { info.itemMargins = {left, top, right, bottom}; });
}

void TableNode::setItemContentPosition(const eng::Vec2& position, int column) {
    forColumns(column, [&](ColumnInfo& info) { info.itemContentPosition = position; });
}

void TableNode::setHeaderContentPosition(const eng::Vec2& position, int column) {
    forColumns(column, [&](ColumnInfo& info) { info.headerContentPosition = position; });
}

void TableNode::setHeaderLeftRightMargins(float left, float right) {
    headerMargins_.left = left;
    headerMargins_.right = right;
}

void TableNode::setSeparatorOffsets(float left, float right) {
    separatorLeft_ = left;
    separatorRight_ = right;
    // Existing rows are changed now; createItems applies the stored values to those it builds
    // later.
    for (eng::Ptr<TableItem>& row : rows_) row->setLineOffsets(left, right);
}

void TableNode::setTouchedItemColor(const eng::Color3B& color, std::uint8_t alpha) {
    // The alpha is also kept as the goal of the fade in onItemTouch.
    touchedItemColor_ = eng::Color4B(color, alpha);
    if (touchedBackground_) {
        touchedBackground_->setColor(color);
        touchedBackground_->setOpacity(alpha);
    }
}
