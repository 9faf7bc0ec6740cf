/*
 * These tests drive the promotion dialog from outside: the remote order text is planted in the
 * fake host, the dialog is put into the stage's scene, and taps or the back key end it. The key
 * passed to the callback and the host's logged event are then compared with the expected button.
 */
#include <gtest/gtest.h>

#include "menus/PromoDialog.h"
#include "tests/menus/support/MenuStage.h"

namespace {

class PromoDialogTest : public MenuStage {
  protected:
    void SetUp() override {
        MenuStage::SetUp();
        // Eight promoted applications: only six get buttons.
        std::vector<PromoEntry>& entries = Settings::settings()->promoEntries;
        // Each key serves as the entry's identity in the expectations below; the titles and
        // pictures are all alike, so they play no part in them.
        for (const char* key :
             {"capitals", "maps", "animals", "birds", "cars", "coins", "stamps", "trees"})
            entries.push_back({key, "Rate", "app.png"});
    }
    void addChildToScene(DialogLayer* dialog) {
        // A failed ASSERT leaves just this helper, not the calling test, but it keeps a null
        // dialog from reaching addChild.
        ASSERT_NE(dialog, nullptr);
        scene_->addChild(dialog, DialogLayer::kZOrder);
    }
    static std::vector<std::string> keys(const std::vector<PromoEntry>& entries) {
        std::vector<std::string> out;
        for (const PromoEntry& entry : entries) out.push_back(entry.key);
        return out;
    }
};

TEST_F(PromoDialogTest, TheRemoteOrderComesFirstAndSixButtonsAreShown) {
    // "tre" matches trees by a part of its key, "nothing" matches no entry, and the unnamed rest
    // keep their order behind.
    host->remoteStrings["promo"] = "tre,maps,nothing";
    EXPECT_EQ(keys(PromoDialog::orderedEntries()),
              (std::vector<std::string>{"trees", "maps", "capitals", "animals", "birds", "cars",
                                        "coins", "stamps"}));
    PromoDialog* dialog = PromoDialog::create(nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getKeyByButton().size(), PromoDialog::kMaxButtons);
    EXPECT_EQ(dialog->getKeyByButton().at(0), "trees");
    EXPECT_EQ(dialog->getKeyByButton().at(5), "cars");
}

TEST_F(PromoDialogTest, AButtonReportsItsApplicationAndClosesOnce) {
    std::vector<std::string> chosen;
    PromoDialog* dialog =
        PromoDialog::create([&](const std::string& key) { chosen.push_back(key); });
    addChildToScene(dialog);
    advance(0.5f);
    host->clear();
    // Buttons are named from 0, so "1" is the second entry, maps.
    tap(find(dialog, "1"));
    backKey();  // while it closes
    advance(0.5f);
    EXPECT_EQ(chosen, std::vector<std::string>{"maps"});
    ASSERT_FALSE(host->callsOf("logEvent").empty());
    EXPECT_EQ(host->callsOf("logEvent").back().args[0], "promo_2");  // positions count from 1
}

TEST_F(PromoDialogTest, TheBackKeyReportsNothingChosen) {
    std::vector<std::string> chosen;
    addChildToScene(PromoDialog::create([&](const std::string& key) { chosen.push_back(key); }));
    advance(0.5f);
    backKey();
    // The callback still runs once, with an empty key standing for no choice.
    EXPECT_EQ(chosen, std::vector<std::string>{""});
}

}  // namespace
