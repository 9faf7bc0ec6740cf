#pragma once

#include "engine/widgets/ListView.h"

// The table's scrolling list of rows: the engine's vertical list view, with a jump of the
// scrolled content to any position at once (the table keeps the position within its range).
class TableView : public eng::ListView {
  public:
    static TableView* create();

    // Moves the scrolled content there at once, ending any automatic scrolling first.
    void jumpToPosition(const eng::Vec2& position);

  private:
    TableView() = default;
};
