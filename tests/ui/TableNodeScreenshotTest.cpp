// A table of 200 rows with a sortable header, scrolled to the middle and drawn headless with
// real fonts. The PNG is left in screenshots/ of the test folder for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Label.h"
#include "tests/ui/RichStringTestSupport.h"
#include "ui/LabelConfig.h"
#include "ui/RichString.h"
#include "ui/TableItem.h"
#include "ui/TableNode.h"

namespace {

// Cells are rich strings: a small flag and a name, and a number.
class CountrySource : public TableNodeDataSource {
  public:
    float getItemHeight(TableNode*) override { return 35; }
    eng::Node* getItemContent(TableNode*, const eng::Size& size, int row, int column) override {
        std::string markup = column == 0
                                 ? "\\image[scale=0.4]{flag.png} Country " + std::to_string(row)
                                 : "\\text[color-blue=200,color-red=0,color-green=0]{" +
                                       std::to_string(row * 37 % 1000) + "}";
        cell->setString(markup);
        return cell->createNodeWithObjects(nullptr, size.width, 0);
    }
    int getNumberOfItems(TableNode*) override { return 200; }
    int getNumberOfColumns(TableNode*) override { return 2; }
    float getHeaderHeight(TableNode*) override { return 30; }
    eng::Node* getHeaderContent(TableNode*, const eng::Size&, int column) override {
        // On one line, shrunk into the cell if need be.
        cell->setString(column == 0 ? "Country" : "Area (km^{2})");
        return cell->createNodeWithObjects(nullptr, 0, 0);
    }
    std::vector<float> getColumnRelativeWidths(TableNode*) override { return {1.0f, 0.5f}; }
    bool canSortColumn(int) override { return true; }

    eng::Ptr<RichString> cell =
        RichString::create("", LabelConfig("DejaVu Sans", 16, eng::Color3B{0, 0, 0}), 1);
};

TEST(TableNodeScreenshotTest, TwoHundredRowsScrolledToTheMiddle) {
    markup_test::MarkupStage stage(markup_test::MarkupStage::Text::RealFonts);
    ASSERT_TRUE(stage.hasDevice());
    eng::Scene* scene = stage.runScene();

    CountrySource source;
    TableNode* table = TableNode::create(&source, {320, 400}, 16);
    ASSERT_NE(table, nullptr);
    table->setPosition(0, 40);
    table->setItemMargins(8, 2, 8, 2, -1);
    table->setHeaderLeftRightMargins(8, 8);
    table->loadHeaders();
    table->setColumnSortedStatus(0, TableNode::SortOrder::Ascending);
    scene->addChild(table);
    table->reloadData();
    float top = table->getScrollPosition();
    table->setScrollPosition(top / 2);
    eng::Stage::instance().tick(1 / 60.0f);
    eng::Image frame = stage.capture("markup_table.png");

    // The rows around the middle are on widgets, and nothing outside the list is drawn over
    // the header or below the table.
    bool middleShown = false;
    for (TableItem* item : table->getRowWidgets()) middleShown = middleShown || item->row == 100;
    EXPECT_TRUE(middleShown);
    EXPECT_EQ(table->getRowWidgets().size(), 14u);                  // int(370 / 36) + 4
    EXPECT_GT(stage.countPixels(frame, {240, 240, 240}, 2), 5000);  // the header row
    EXPECT_GT(stage.countPixels(frame, {247, 127, 0}, 8), 200);     // the flags in the cells
    // Below the table (the bottom 40 points, 80 pixels) stays white: rows are clipped.
    int white = 0;
    for (int y = frame.height - 78; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            white += frame.pixel(x, y)[0] == 255 && frame.pixel(x, y)[2] == 255;
    EXPECT_EQ(white, 78 * frame.width);
}

}  // namespace
