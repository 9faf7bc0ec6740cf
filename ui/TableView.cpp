/*
 * Jumps the list's content directly, with automatic scrolling stopped first so it cannot override
 * the position.
 */
#include "ui/TableView.h"

TableView* TableView::create() {
    return eng::createAutoreleased(new TableView(), [](TableView* view) { return view->init(); });
}

void TableView::jumpToPosition(const eng::Vec2& position) {
    stopAutoScroll();
    setInnerContainerPosition(position);
}
