#pragma once

#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "engine/core/Ptr.h"
#include "ui/TableNode.h"
#include "ui/TableNodeDataSource.h"

class BaseScene;
class Cache;
class MenuItemPicture;
class RichString;
class TableData;

// The reference-table screen of a continent: a back button, the title and a settings button
// over a table of the mode's entries (a name and a small flag a row) that sorts by its headers,
// scrolls, and opens a card for a touched row. It is the table widget's data source and delegate;
// the sort state and the scroll offset live in the mode, so the table reopens where it was left.
class TableLayer : public BaseLayer, public TableNodeDataSource, public TableNodeDelegate {
  public:
    // A screen tagged TableScreen showing `tableData`; null on failure.
    static BaseScene* sceneWithTableData(TableData* tableData);
    static TableLayer* create(TableData* tableData);

    using BaseLayer::init;
    bool init(TableData* tableData);

    // The string-table key of the title; empty for none.
    [[nodiscard]] virtual std::string getTitleId() const { return "Table"; }

    // Data source.
    float getItemHeight(TableNode* tableNode) override;
    eng::Node* getItemContent(TableNode* tableNode, const eng::Size& size, int row,
                              int column) override;
    int getNumberOfItems(TableNode* tableNode) override;
    int getNumberOfColumns(TableNode* tableNode) override;
    float getHeaderHeight(TableNode* tableNode) override;
    eng::Node* getHeaderContent(TableNode* tableNode, const eng::Size& size, int column) override;
    std::vector<float> getColumnRelativeWidths(TableNode* tableNode) override;
    bool canSortColumn(int column) override;
    void sortData(int column, bool ascending) override;

    // Delegate.
    void onTableScrolled(TableNode* tableNode, const eng::Vec2& position) override;
    void onTableItemTouched(TableNode* tableNode, int row) override;

    void back();
    void settings();
    void onBackPressed() override;
    // The arrows and page keys choose a row and Enter opens its card (see TableNode); the digit
    // keys sort by the columns in their order, as a touch of the header would.
    void onKeyPressed(eng::KeyCode key, eng::Event* event) override;
    void onEnterTransitionDidFinish() override;
    void onEnter() override;
    void onExit() override;
    // While the keyboard is in use, each sortable column's header shows its digit key on a badge
    // left of its sort arrow.
    void showSortKeys(bool shown);

    eng::Ptr<TableData> tableData;
    // Cell contents under column + entry index × number of columns.
    eng::Ptr<Cache> itemCache;
    eng::Ptr<RichString> itemText;
    eng::Ptr<RichString> headerText;
    MenuItemPicture* backButton = nullptr;      // in the base menu
    MenuItemPicture* settingsButton = nullptr;  // in the base menu
    TableNode* table = nullptr;                 // a child of the screen
    float itemHeight = 0;
    float headerHeight = 0;
    float tableFontSize = 0;
    float itemWidthFactor = 1.5f;
    float headerWidthFactor = 1.5f;
    eng::EventListener* keyboardInUseListener = nullptr;

    // The card of a touched row is a child under this tag; one at a time.
    static constexpr int kDialogTag = 111;
    static constexpr int kDialogZOrder = 100;
    static constexpr const char* kBackPicture = "misc/back.png";
    static constexpr const char* kSettingsPicture = "misc/settings.png";

  protected:
    TableLayer() = default;

    void createUI();
    virtual void initTableParameters();
    void createTable();
    virtual void customizeTable(TableNode* tableNode);
    // A node to show instead of the rich-text content of a header or cell; null for the
    // rich text.
    virtual eng::Node* getCustomHeaderContent(int column, const std::string& text,
                                              const eng::Size& size);
    virtual eng::Node* getCustomItemContent(int row, int column, const std::string& text,
                                            const eng::Size& size);
};
