#pragma once

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "menus/DialogLayer.h"

class DataEntry;
class TableData;

// The card of one row of the reference table: the entry's picture over its name on a card,
// laid over the darkened table. A touch anywhere closes it.
class TableDialog : public DialogLayer {
  public:
    // Null on failure. A row without an entry gives an empty dialog.
    static TableDialog* create(TableData* tableData, int row);

    using DialogLayer::init;
    bool init(TableData* data, int tableRow);

    // The card of `entry`: its picture and name, before it is fitted into `size`.
    virtual eng::Node* createContent(DataEntry* entry, const eng::Size& size);

    // Swallows the touch; closes while `touchCloses` is set.
    bool onTouchBegan();
    // The handler of the back button: a click, then close.
    void onButtonPressed(eng::Object* sender);

    void onEnter() override;
    void onExit() override;

    eng::Ptr<TableData> tableData;
    int row = -1;
    bool touchCloses = true;

    static constexpr const char* kCardPicture = "flashcard/card-square.png";

  protected:
    TableDialog() = default;

  private:
    void addWikiButton(DataEntry* entry, eng::Node* card);

    eng::Ptr<eng::EventListener> cardTouchListener_;
};
