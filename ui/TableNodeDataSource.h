#pragma once

#include <vector>

#include "engine/core/Types.h"

namespace eng {
class Node;
}
class TableNode;

// What a table shows: the rows, columns, row height, column weights and the node of every
// cell and header. `size` is the box the content must fit in; a larger node is shrunk. The table
// places the content itself: give plain nodes (rows and header cells are horizontal boxes, which
// would line a widget up with the other widgets inside them).
class TableNodeDataSource {
  public:
    virtual ~TableNodeDataSource() = default;
    // The height of a row's content area (the row adds 1 for its bottom line).
    virtual float getItemHeight(TableNode* table) = 0;
    virtual eng::Node* getItemContent(TableNode* table, const eng::Size& size, int row,
                                      int column) = 0;
    virtual int getNumberOfItems(TableNode* table) = 0;
    virtual int getNumberOfColumns(TableNode* table) = 0;
    // 0 or less: no header row.
    virtual float getHeaderHeight(TableNode* /*table*/) { return 0; }
    virtual eng::Node* getHeaderContent(TableNode* /*table*/, const eng::Size& /*size*/,
                                        int /*column*/) {
        return nullptr;
    }
    // Relative column widths; missing ones count 1.
    virtual std::vector<float> getColumnRelativeWidths(TableNode* /*table*/) { return {}; }
    virtual bool canSortColumn(int /*column*/) { return false; }
    // Sorts the data and reloads the table.
    virtual void sortData(int /*column*/, bool /*ascending*/) {}
};

// Told when the table scrolls and when a row is tapped.
class TableNodeDelegate {
  public:
    virtual ~TableNodeDelegate() = default;
    virtual void onTableScrolled(TableNode* table, const eng::Vec2& position) = 0;
    virtual void onTableItemTouched(TableNode* table, int row) = 0;
};
