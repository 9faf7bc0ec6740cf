// The main menu's title at a screen class whose buttons are large for its width (480 x 800):
// with the submenu's back button shown, the title keeps clear of it.
#include <gtest/gtest.h>

#include "app/BaseScene.h"
#include "menus/MainMenuLayer.h"
#include "tests/play/support/PlayStage.h"
#include "ui/NodeGeometry.h"
#include "ui/ParameterSet.h"

namespace {

class MainMenuTitleFitTest : public PlayStage {
  protected:
    [[nodiscard]] eng::Size frameSize() const override { return {480, 800}; }
};

TEST_F(MainMenuTitleFitTest, TheTitleKeepsClearOfTheBackButton) {
    ParameterSet* parameters = ParameterSet::create();
    parameters->add("group", "Europe");
    BaseScene* scene = MainMenuLayer::scene(parameters);
    ASSERT_NE(scene, nullptr);
    eng::Stage::instance().replaceScene(scene);
    advance(0.6f);
    auto* menu = dynamic_cast<MainMenuLayer*>(scene->getChildren().front().get());
    ASSERT_NE(menu, nullptr);
    MenuItemPicture* backButton = menu->getBackButton();
    ASSERT_NE(backButton, nullptr);
    eng::Node* name = menu->getChildByName("name");
    ASSERT_NE(name, nullptr);
    const eng::Rect back = screenRect(backButton);
    const eng::Rect title = screenRect(name);
    EXPECT_TRUE(backButton->isVisible());
    EXPECT_GT(title.minX(), back.maxX());
}

}  // namespace
