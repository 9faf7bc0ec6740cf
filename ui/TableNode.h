#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"
#include "engine/widgets/HBox.h"
#include "ui/TableGeometry.h"
#include "ui/TableNodeDataSource.h"
#include "ui/TableView.h"

namespace eng {
class ColorLayer;
class DrawNode;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Label;
enum class KeyCode : int;
}  // namespace eng
class TableItem;

// A scrolling table of rows and columns with an optional header row whose sortable columns
// cycle their order when touched. Only a screenful of row widgets (plus four) exists: they are
// recycled as the list scrolls, and a cell is asked for again only when its widget moves to
// another row. The reference table of every continent uses it.
class TableNode : public eng::Node {
  public:
    enum class SortOrder { None = 0, Ascending = 1, Descending = 2 };
    using Margins = table_geometry::Margins;

    struct ColumnInfo {
        float x = 0;
        float width = 0;
        eng::Ptr<eng::HBox> header;     // null without a header row
        eng::Ptr<eng::Node> separator;  // none after the last column
        SortOrder sortStatus = SortOrder::None;
        eng::Ptr<eng::Label> ascendingIndicator, descendingIndicator, unsortedIndicator;
        Margins itemMargins;
        eng::Vec2 itemContentPosition{0, 0.5f};
        eng::Vec2 headerContentPosition{0, 0.5f};
    };

    // Null on failure. `dataSource` is not retained.
    static TableNode* create(TableNodeDataSource* dataSource, const eng::Size& size,
                             float indicatorFontSize);
    bool initWithDataAndSize(TableNodeDataSource* dataSource, const eng::Size& size,
                             float indicatorFontSize);

    // Recomputes the columns when the width changes, lays the header row out again at the top
    // edge and rebuilds the rows.
    void setContentSize(const eng::Size& size) override;
    // Asks the data source for every visible cell again. Rows stay empty before the first call.
    void reloadData();
    void loadHeaders();
    // The column gets `order`, every other one None; the icons follow. Bad columns are ignored.
    void setColumnSortedStatus(int column, SortOrder order);
    // The content's vertical position, kept within the list's range.
    void setScrollPosition(float y);
    [[nodiscard]] float getScrollPosition() const;
    // Column −1 means every column.
    void setItemMargins(float left, float top, float right, float bottom, int column);
    void setHeaderLeftRightMargins(float left, float right);
    void setSeparatorOffsets(float left, float right);
    void setTouchedItemColor(const eng::Color3B& color, std::uint8_t alpha);
    // Where content sits in the free space of its cells (0 left/bottom … 1 right/top).
    void setItemContentPosition(const eng::Vec2& position, int column);
    void setHeaderContentPosition(const eng::Vec2& position, int column);

    // The sort cycle of a touched header: None/Descending → Ascending → Descending.
    void onHeaderPressed(int column);

    // Keys on the rows: Up and Down choose the row above or below (the first key the topmost
    // row shown), Page Up and Page Down a screenful away; the list scrolls to show the chosen
    // row, which wears a frame. Enter and Space open it as a touch would (the delegate hears
    // it), while one is chosen. True when the key was used.
    bool keyPressed(eng::KeyCode key);
    // The row chosen by keys, or −1; a touch anywhere lets go of it.
    [[nodiscard]] int getKeyRow() const { return keyRow_; }
    void clearKeyRow();
    // The mouse wheel over the list scrolls it by kWheelRows rows a notch.
    static constexpr int kWheelRows = 3;
    void onEnter() override;
    void onExit() override;

    TableNodeDelegate* delegate = nullptr;  // not retained
    bool itemTouchEnabled = true;
    float touchedItemBackgroundDelay = 0.1f;
    eng::Color3B indicatorColor{40, 40, 40};
    eng::Color3B lineColor{190, 190, 190};
    eng::Color3B headerColor{240, 240, 240};
    eng::Color3B headerPressedColor{220, 220, 220};

    [[nodiscard]] const std::vector<ColumnInfo>& getColumns() const { return columns_; }
    [[nodiscard]] TableView* getListView() const { return listView_.get(); }
    [[nodiscard]] eng::ColorLayer* getTouchedBackground() const { return touchedBackground_.get(); }
    [[nodiscard]] eng::Node* getHeaderLine() const { return headerLine_.get(); }
    [[nodiscard]] int getItemCount() const { return itemCount_; }
    [[nodiscard]] float getRowHeight() const { return rowHeight_; }
    [[nodiscard]] float getTopPad() const { return topPad_; }
    [[nodiscard]] bool isDataLoaded() const { return dataLoaded_; }
    [[nodiscard]] std::vector<TableItem*> getRowWidgets() const;

    // The three sort icons of the icon font: caret up, caret down, both carets.
    static constexpr const char* kIconFont = "fonts/FontAwesomeReduced.ttf";
    static constexpr const char* kAscendingIcon = "\xEF\x83\x98";   // U+F0D8
    static constexpr const char* kDescendingIcon = "\xEF\x83\x97";  // U+F0D7
    static constexpr const char* kUnsortedIcon = "\xEF\x83\x9C";    // U+F0DC
    // Cell content is tagged column + this.
    static constexpr int kContentTagBase = 10;

  private:
    TableNode() = default;
    void createColumnsAndHeaders();
    void createHeader(int column, ColumnInfo& info, bool last);
    void calculateColumnParameters(float totalWidth);
    void layoutHeaders();
    [[nodiscard]] float headerHeight() const;
    void createItems();
    void updateVisibleItems();
    void updateItemContent(TableItem* item, int row);
    // Replaces the content of `cell` (tagged column + 10) with what `provide` returns for the
    // box left by the margins, placed from `origin`.
    void fitContent(eng::Node* cell, int column, const eng::Size& available, const Margins& margins,
                    const eng::Vec2& position, const eng::Vec2& origin,
                    const std::function<eng::Node*(const eng::Size&)>& provide);
    // Applies `change` to one column, or to all for −1; other columns are ignored.
    void forColumns(int column, const std::function<void(ColumnInfo&)>& change);
    void onScrollEvent();
    void onItemSelected();
    void onItemTouch(TableItem* item, eng::Widget::TouchEventType type);
    void removeHighlight();
    void onHeaderTouch(int column, eng::Widget::TouchEventType type);
    [[nodiscard]] int rowsPerPage() const;
    void chooseKeyRow(int row);
    // Puts the frame on the widget that shows the chosen row, if one does.
    void placeKeyRowFrame();
    void onWheel(const eng::Vec2& point, float steps);

    TableNodeDataSource* dataSource_ = nullptr;
    float indicatorFontSize_ = 20;
    bool dataLoaded_ = false;
    Margins headerMargins_;
    eng::Color4B touchedItemColor_{230, 230, 230, 255};
    eng::Ptr<TableView> listView_;
    eng::Ptr<eng::Node> headerLine_;
    eng::Ptr<eng::ColorLayer> touchedBackground_;
    std::vector<eng::Ptr<TableItem>> rows_;
    int itemCount_ = 0;
    float rowHeight_ = 0;
    float topPad_ = 0;
    float separatorLeft_ = 15;
    float separatorRight_ = 0;
    std::vector<ColumnInfo> columns_;
    int keyRow_ = -1;
    eng::Ptr<eng::DrawNode> keyRowFrame_;
    eng::EventListenerCustom* wheelListener_ = nullptr;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
