/*
 * Drives the main menu the way a player would and checks what it shows and where it leads. The
 * fixture puts the menu on a stage, after which the tests tap nodes found by name and advance the
 * clock so that slides, dialogs and scene changes can finish. Results are read back from panel
 * positions, label texts, star textures, the calls recorded by the host and the static scene
 * stack. Progress has to be stored before the menu is opened, because the labels and star rows are
 * read as they stand after opening.
 */
#include <gtest/gtest.h>

#include "app/BaseLayerFactory.h"
#include "app/BaseScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menus/MainMenuLayer.h"
#include "menus/ResetProgressDialog.h"
#include "quiz/QuizModeCatalogue.h"
#include "tests/menus/support/MenuStage.h"
#include "ui/ParameterSet.h"

namespace {

class MainMenuLayerTest : public MenuStage {
  protected:
    // Without a group the parameters stay null and the menu starts on its main panel; with one,
    // such as "Asia", it starts on that continent's submenu. The current layer tag is static, so
    // it is set here on each opening instead of relying on what ran before.
    MainMenuLayer* openMenu(const char* group = nullptr) {
        ParameterSet* parameters = nullptr;
        if (group) {
            parameters = ParameterSet::create();
            parameters->add("group", group);
        }
        BaseLayer::m_currentLayerTag = LayerTag::MainMenu;
        return show<MainMenuLayer>(MainMenuLayer::scene(parameters));
    }
    static std::string text(const eng::Node* root, const std::string& name) {
        auto* label = dynamic_cast<const eng::Label*>(MenuStage::find(root, name));
        return label ? label->getString() : "<none>";
    }
    // How many of a star row's stars are full.
    static int fullStars(const eng::Node* row) {
        // Serves only as a reference: a star counts as full when it shares this sprite's texture,
        // which relies on sprites of one picture sharing a texture. The row itself must not be
        // null.
        eng::Sprite* full = eng::Sprite::create("misc/star.png");
        int count = 0;
        for (const auto& child : row->getChildren()) {
            auto* star = dynamic_cast<eng::Sprite*>(child.get());
            if (star && star->getTexture() == full->getTexture()) ++count;
        }
        return count;
    }
};

TEST_F(MainMenuLayerTest, ProgressTextsForEachKindOfMode) {
    struct Case {
        const char* mode;
        int best;
        int progress;
        bool lost;
        const char* expected;
    };
    // The best value outlives a lost game while the progress drops to 0: 12 and 7 give "Progress:
    // 0" and "Best: 12". The cap applies to each number separately, so 1234567 becomes 999999 even
    // in front of "/48".
    const Case cases[] = {
        {"AsiaMultiple", 12, 7, false, "Progress: 7\nBest: 12"},
        {"AsiaMultiple", 12, 7, true, "Progress: 0\nBest: 12"},  // the last game was lost
        {"AsiaSequential", 3, 2, false, "Progress: 2\nBest: 3"},
        {"AsiaTime", 40, 5, false, "Best: 40"},  // timed: only the best
        {"AsiaEasy", 9, 0, false, "9/48"},
        {"AsiaHard", 1234567, 0, false, "999999/48"},  // the cap
        {"AsiaMultiple", 1234567, 1234567, false, "Progress: 999999\nBest: 999999"},
        {"AsiaFlashcards", 5, 0, false, ""},  // not completable
        {"AsiaTable", 5, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.best));
        QuizData* mode = modeWithProgress(c.mode, c.best, c.progress);
        ASSERT_NE(mode, nullptr);
        // Written for false as well, because AsiaMultiple comes up in several rows and a flag left
        // from the lost game would turn a later row's progress into 0.
        mode->setResetOnStart(c.lost);
        EXPECT_EQ(MainMenuLayer::progressText(*mode), c.expected);
    }
}

TEST_F(MainMenuLayerTest, MainPanelShowsTheSixContinentsWithTheirStarsAndNoPromotion) {
    // Easy is complete at 48 of 48, and 25 is enough for the timed mode; together they make the
    // two full stars expected for Asia below.
    modeWithProgress("AsiaEasy", 48);
    modeWithProgress("AsiaTime", 25);
    MainMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    for (const char* name :
         {"mode1", "mode2", "mode3", "mode4", "mode5", "mode6", "rate", "settings"})
        EXPECT_NE(find(menu->getMainMenu(), name), nullptr) << name;
    EXPECT_EQ(find(menu, "promo"), nullptr);  // the promotion list is empty
    EXPECT_EQ(text(menu->getSlidingPanel(), "title-mode2"), "Asia");
    EXPECT_EQ(text(menu, "name"), "Flags of the World");

    // Five completable modes a continent; Asia has two of them complete.
    eng::Node* asia = menu->getStarNode("Asia");
    ASSERT_NE(asia, nullptr);
    EXPECT_EQ(asia->getChildrenCount(), 5u);
    EXPECT_EQ(fullStars(asia), 2);
    EXPECT_EQ(fullStars(menu->getStarNode("Europe")), 0);
    EXPECT_FALSE(menu->getBackButton()->isVisible());
    // The sliding panel's x tells which side is showing: 0 for the main panel, -320 for a submenu.
    EXPECT_EQ(menu->getSlidingPanel()->getPosition(), eng::Vec2(0, 0));
}

TEST_F(MainMenuLayerTest, APromotionButtonAppearsOnlyWithAListAndAPicture) {
    // Both settings are filled in before the menu is opened, since the button is looked for
    // straight after opening.
    Settings::settings()->promoEntries = {{"other", "Other game", "other.png"}};
    Settings::settings()->promoButtonPicture = "menu/rate.png";
    EXPECT_NE(find(openMenu(), "promo"), nullptr);
}

TEST_F(MainMenuLayerTest, AContinentSlidesInItsSubmenuAndBackSlidesOut) {
    MainMenuLayer* menu = openMenu();
    tap(find(menu->getMainMenu(), "mode2"));
    // Has to be read before the clock advances; once the slide has ended the menu is enabled
    // again.
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());  // controls are off while it slides
    advance(0.3f);
    EXPECT_EQ(menu->getSlidingPanel()->getPosition(), eng::Vec2(-320, 0));
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    EXPECT_TRUE(menu->getBackButton()->isVisible());
    EXPECT_EQ(text(menu->getSubmenuPanel(), "title"), "Asia");
    EXPECT_EQ(text(menu->getSubmenuPanel(), "title-0"), "Multiple Choice");
    EXPECT_EQ(menu->getSubmenuMenu()->getChildrenCount(), 8u);  // seven modes and the reset button

    backKey();
    advance(0.3f);
    EXPECT_EQ(menu->getSlidingPanel()->getPosition(), eng::Vec2(0, 0));
    EXPECT_FALSE(menu->getBackButton()->isVisible());
    // The first press was used up by leaving the submenu, so the host must not have heard of it.
    EXPECT_TRUE(host->callsOf("backPressed").empty());
    backKey();  // on the main panel the key goes to the host
    EXPECT_EQ(host->callsOf("backPressed").size(), 1u);
}

TEST_F(MainMenuLayerTest, ComingBackWithAGroupReopensItsSubmenuAtOnce) {
    MainMenuLayer* menu = openMenu("Asia");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getSlidingPanel()->getPosition(), eng::Vec2(-320, 0));
    EXPECT_TRUE(menu->getBackButton()->isVisible());
    // Full opacity with no time advanced in this test: the button is simply there, without waiting
    // for a fade.
    EXPECT_EQ(menu->getBackButton()->getOpacity(), 255);
    EXPECT_EQ(text(menu->getSubmenuPanel(), "title"), "Asia");

    // The stack rebuilds it the same way.
    BaseScene* rebuilt = BaseLayerFactory::createFromTagAndParameter(LayerTag::MainMenu, nullptr);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->tag, LayerTag::MainMenu);
    // The factory answers null for these tags, so code that rebuilds from a tag has to allow for
    // it.
    EXPECT_EQ(BaseLayerFactory::createFromTagAndParameter(LayerTag::SettingsScreen, nullptr),
              nullptr);
    EXPECT_EQ(BaseLayerFactory::createFromTagAndParameter(LayerTag::TestScreen1, nullptr), nullptr);
}

TEST_F(MainMenuLayerTest, SubmenuShowsProgressAndStarsOfEachMode) {
    modeWithProgress("AsiaEasy", 48);
    MainMenuLayer* menu = openMenu("Asia");
    eng::Node* panel = menu->getSubmenuPanel();
    // The number in the node names is the mode's place in the submenu, counted from 0. Only the
    // easy mode, at place 1, was given progress, so the others show zeros.
    EXPECT_EQ(text(panel, "info-0"), "Progress: 0\nBest: 0");
    EXPECT_EQ(text(panel, "info-1"), "48/48");
    EXPECT_EQ(text(panel, "info-4"), "Best: 0");
    auto* complete = dynamic_cast<eng::Sprite*>(find(panel, "star-1"));
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->getTexture(), eng::Sprite::create("misc/star.png")->getTexture());
    EXPECT_EQ(find(panel, "info-5"), nullptr);  // flashcards and table: no info, no star
    EXPECT_EQ(find(panel, "star-6"), nullptr);
}

TEST_F(MainMenuLayerTest, ResettingAContinentAsksFirstAndClearsOnlyOnYes) {
    modeWithProgress("AsiaEasy", 48);
    modeWithProgress("EuropeEasy", 48);
    MainMenuLayer* menu = openMenu("Asia");
    ASSERT_EQ(fullStars(menu->getStarNode("Asia")), 1);

    // "No" has to come first: it must leave the 48 in place, which the "yes" round then clears.
    // The other way round, nothing would be left to show that refusing keeps the progress.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        tap(find(menu->getSubmenuMenu(), "reset"));
        advance(0.5f);
        auto* dialog = dynamic_cast<ResetProgressDialog*>(find(menu, "ResetProgressDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(text(dialog, "label"), "Do you want to reset all progress?\n(Asia)");
        EXPECT_EQ(find(dialog, "label")->getColor(),
                  (eng::Color3B{255, 255, 255}));  // on the dark layer
        tap(find(dialog, yes ? "yes" : "no"));
        advance(0.5f);
        EXPECT_EQ(find(menu, "ResetProgressDialog"), nullptr);  // closed and removed
        EXPECT_EQ(Player::player()->quizModeWithName("AsiaEasy")->getBestProgress(), yes ? 0 : 48);
        EXPECT_EQ(text(menu->getSubmenuPanel(), "info-1"), yes ? "0/48" : "48/48");
        EXPECT_EQ(fullStars(menu->getStarNode("Asia")), yes ? 0 : 1);
    }
    // Europe had the same 48, so this shows that the reset stays within the chosen continent.
    EXPECT_EQ(Player::player()->quizModeWithName("EuropeEasy")->getBestProgress(), 48);
    // The star row shown on the main panel is the new one.
    EXPECT_EQ(menu->getStarNode("Asia")->getParent(), menu->getSlidingPanel());
}

TEST_F(MainMenuLayerTest, AQuestionModeOpensItsQuizScreenWithTheContinentOnTheStack) {
    MainMenuLayer* menu = openMenu("Asia");
    // Finds the button by the mode object attached to it, compared by pointer, so the test depends
    // neither on the order of the modes nor on their titles. Gives null when no button carries the
    // mode.
    auto buttonOf = [&](const char* mode) -> eng::Node* {
        QuizData* data = Player::player()->quizModeWithName(mode);
        for (const auto& child : menu->getSubmenuMenu()->getChildren())
            if (child->getUserObject() == data) return child.get();
        return nullptr;
    };
    // (The table modes open theirs: tests/menus/TableLayerTest.cpp.)
    tap(buttonOf("AsiaMultiple"));
    advance(0.6f);
    auto* quiz = dynamic_cast<BaseScene*>(running());
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->tag, LayerTag::QuizScreen);
    ASSERT_EQ(BaseLayer::m_sceneInfoStack.size(), 1u);  // back reopens Asia's submenu
    EXPECT_EQ(BaseLayer::m_sceneInfoStack[0].tag, LayerTag::MainMenu);
    // This is the same key that openMenu passes, and it is what makes a rebuilt menu start on
    // Asia's submenu.
    EXPECT_EQ(BaseLayer::m_sceneInfoStack[0].parameters->stringValue("group", ""), "Asia");
}

TEST_F(MainMenuLayerTest, WithoutAStoreTheRateButtonSendsTheFeedbackMailInItsPlace) {
    MainMenuLayer* withStore = openMenu();
    EXPECT_EQ(text(withStore, "title2-rate"), "Rate");
    // Kept by value, because the menu is opened anew below and the position is compared with the
    // new button's.
    const eng::Vec2 ratePlace = find(withStore->getMainMenu(), "rate")->getPosition();
    advance(0.5f);  // the button takes taps after a moment
    tap(find(withStore->getMainMenu(), "rate"));
    EXPECT_EQ(host->callsOf("rate").size(), 1u);
    EXPECT_TRUE(host->callsOf("composeMail").empty());

    // Drops the "rate" call recorded in the first half; otherwise the check that no such call was
    // made would fail. The store and platform are changed before the second menu is opened, so
    // that its button is built for them.
    host->calls.clear();
    host->store = false;
    host->platform = "linux";
    MainMenuLayer* menu = openMenu();
    eng::Node* button = find(menu->getMainMenu(), "rate");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(text(menu, "title2-rate"), "Feedback");
    EXPECT_EQ(button->getPosition(), ratePlace);  // the layout is kept
    advance(0.5f);
    tap(button);
    EXPECT_TRUE(host->callsOf("rate").empty());
    auto mails = host->callsOf("composeMail");
    ASSERT_EQ(mails.size(), 1u);
    // The subject's key ends in the host's platform name, here "linux".
    EXPECT_EQ(mails[0].args[1], Localization::getInstance()->localize("email-subject-linux"));
}

TEST_F(MainMenuLayerTest, SettingsArePushedOnTheStackAndBackRebuildsTheMenu) {
    MainMenuLayer* menu = openMenu();
    tap(find(menu->getMainMenu(), "settings"));
    advance(0.6f);
    auto* scene = dynamic_cast<BaseScene*>(running());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->tag, LayerTag::SettingsScreen);
    ASSERT_EQ(BaseLayer::m_sceneInfoStack.size(), 1u);
    EXPECT_EQ(BaseLayer::m_sceneInfoStack[0].tag, LayerTag::MainMenu);

    backKey();
    advance(0.6f);
    // Fetched again, because going back has put another scene in place of the settings.
    scene = dynamic_cast<BaseScene*>(running());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->tag, LayerTag::MainMenu);
    // Going back takes the menu's entry off the stack again, so repeated visits to the settings do
    // not pile up entries.
    EXPECT_TRUE(BaseLayer::m_sceneInfoStack.empty());
    EXPECT_EQ(BaseLayer::m_currentLayerTag, LayerTag::MainMenu);
}

}  // namespace
