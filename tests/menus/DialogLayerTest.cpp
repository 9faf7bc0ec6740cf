/*
 * Exercises modal dialogs over a screen that counts the touches and back keys reaching it, so that
 * input leaking through a dialog shows up as a number. A dialog is added as a child of that
 * screen, time is advanced by hand until its animation ends, and then taps and keys are sent. The
 * answers come back through callbacks into vectors, which also reveal a callback that ran twice.
 * Tests that look at a dialog after it has closed hold a Ptr to it, since closing removes it from
 * its parent.
 */
#include <gtest/gtest.h>

#include "app/BaseLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menus/FocusNavigator.h"
#include "menus/DialogLayer.h"
#include "menus/LanguageSelectionDialog.h"
#include "menus/ResetProgressDialog.h"
#include "tests/menus/support/MenuStage.h"

namespace {

// A screen with one button that counts its touches and its back keys.
class CountingScreen : public BaseLayer {
  public:
    static CountingScreen* create() {
        return eng::createAutoreleased(new CountingScreen, [](CountingScreen* s) {
            if (!s->init()) return false;
            // The callback keeps a bare pointer to the screen, so the button may only be used
            // while the screen lives.
            s->target = s->button("", "misc/back.png", [s](eng::Object*) { ++s->touches; });
            // The middle of the screen, so an open dialog lies over it.
            s->target->setPosition({160, 240});
            return true;
        });
    }
    // Counts only and does not call the base version, so a back key has no other effect on the
    // screen.
    void onBackPressed() override { ++backKeys; }
    MenuItemPicture* target = nullptr;
    int touches = 0;
    int backKeys = 0;
};

class DialogLayerTest : public MenuStage {
  protected:
    void SetUp() override {
        MenuStage::SetUp();
        BaseScene* scene = BaseScene::createWithTag(LayerTag::MainMenu);
        screen = CountingScreen::create();
        scene->addChild(screen);
        show<CountingScreen>(scene);
    }
    ResetProgressDialog* openResetDialog() {
        auto* dialog =
            ResetProgressDialog::create([this](bool yes) { answers.push_back(yes); }, "Asia");
        screen->addChild(dialog, DialogLayer::kZOrder);
        // Lets the opening animation finish, so that taps find the buttons at their final places.
        advance(0.5f);
        return dialog;
    }
    CountingScreen* screen = nullptr;
    std::vector<bool> answers;
};

TEST_F(DialogLayerTest, TouchesAndKeysDoNotReachTheScreenBelow) {
    // Shows first that the button can be touched at all; without this, the unchanged count below
    // would prove nothing.
    tap(screen->target);
    ASSERT_EQ(screen->touches, 1);
    ResetProgressDialog* dialog = openResetDialog();
    EXPECT_EQ(dialog->getOpacity(), DialogLayer::kDarkOpacity);
    tap(screen->target);  // under the dialog, outside its buttons
    EXPECT_EQ(screen->touches, 1);
    backKey();
    EXPECT_EQ(screen->backKeys, 0);
    EXPECT_EQ(answers, std::vector<bool>{false});  // the back key answers no
}

TEST_F(DialogLayerTest, ClosingRunsOnceAndRemovesTheDialog) {
    ResetProgressDialog* dialog = openResetDialog();
    // Keeps the dialog alive after its parent has let go of it, so getParent can still be called
    // at the end.
    eng::Ptr<ResetProgressDialog> kept(dialog);
    tap(find(dialog, "yes"));
    EXPECT_TRUE(dialog->isClosing());
    backKey();  // during the closing fade
    // The back key and this tap both come while the dialog is fading. Neither may add a second
    // answer, so the vector holds just the true from "yes".
    tap(find(dialog, "no"));
    advance(0.5f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(dialog->getParent(), nullptr);
    backKey();  // the screen has its back key again
    EXPECT_EQ(screen->backKeys, 1);
}

TEST_F(DialogLayerTest, TheNoButtonAnswersFalse) {
    tap(find(openResetDialog(), "no"));
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(DialogLayerTest, KeysStartOnTheResetDialogsNoWhereverTheRingWas) {
    eng::FocusNavigator& navigator = eng::FocusNavigator::instance();
    // The navigator is a shared instance, so it is installed for this test only and uninstalled at
    // the end.
    navigator.install();
    eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
    // A full key stroke, down and up, followed by one time step so that its effect can be read.
    auto press = [events](eng::KeyCode key) {
        events->dispatchKey(key, true);
        events->dispatchKey(key, false);
        advance(kStep);
    };
    // The ring was on the screen's button, in the middle, nearer "yes" than many a button is.
    press(eng::KeyCode::TAB);
    ASSERT_EQ(navigator.getFocusedItem(), screen->target);
    ResetProgressDialog* dialog = openResetDialog();
    press(eng::KeyCode::TAB);
    // The ring begins on "no" instead of on the button nearest to its last place, so confirming by
    // accident does no harm.
    EXPECT_EQ(navigator.getFocusedItem(), find(dialog, "no"));
    press(eng::KeyCode::ENTER);  // a stray Tab and Enter keep the progress
    EXPECT_EQ(answers, std::vector<bool>{false});
    navigator.uninstall();
}

TEST_F(DialogLayerTest, AnimationDelayOutsideItsRangeIsIgnored) {
    ResetProgressDialog* dialog = openResetDialog();
    // One value above the range and one below it: each must leave the default as it was, not be
    // clamped to the nearest limit.
    for (float bad : {150.0f, -1.0f}) {
        dialog->setAnimationDelay(bad);
        EXPECT_FLOAT_EQ(dialog->getAnimationDelay(), DialogLayer::kDefaultAnimationDelay);
    }
    dialog->setAnimationDelay(0.5f);
    EXPECT_FLOAT_EQ(dialog->getAnimationDelay(), 0.5f);
}

TEST_F(DialogLayerTest, TheContentAnimatesInAndOutByItsType) {
    for (auto type : {DialogLayer::Animation::Scale, DialogLayer::Animation::Slide,
                      DialogLayer::Animation::Fade}) {
        eng::Ptr<ResetProgressDialog> dialog(ResetProgressDialog::create([](bool) {}, ""));
        dialog->setAnimationType(type);
        eng::Node* content = dialog->getContent();
        // Read before the dialog is added, because the animation may move the content away from
        // its resting place.
        const eng::Vec2 home = content->getPosition();
        screen->addChild(dialog, DialogLayer::kZOrder);
        advance(0.05f);
        // One condition serves the three types: at 0.05 seconds the content must be smaller,
        // fainter or displaced. At 0.35 seconds all three values must be back at rest.
        const bool moving = content->getScale() < 1 || content->getOpacity() < 255 ||
                            content->getPosition() != home;
        EXPECT_TRUE(moving) << static_cast<int>(type);
        advance(0.3f);
        EXPECT_FLOAT_EQ(content->getScale(), 1);
        EXPECT_EQ(content->getOpacity(), 255);
        EXPECT_EQ(content->getPosition(), home);
        dialog->closeDialog();
        advance(0.5f);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
}

// The base dialog with its own back button, as the table's card uses it.
class DialogWithBack : public DialogLayer {
  public:
    static DialogWithBack* create() {
        // The first flag asks for the dialog's own back button, the second for closing by the back
        // key; here only the button is wanted.
        return eng::createAutoreleased(new DialogWithBack,
                                       [](DialogWithBack* d) { return d->init(true, false); });
    }
    void back() override {
        ++backs;
        // The base version does the closing; without this call the count would rise but the dialog
        // would stay.
        DialogLayer::back();
    }
    int backs = 0;
};

TEST_F(DialogLayerTest, ABackButtonUnderTheStatusBarClosesEvenWhenTheKeyDoesNot) {
    eng::Ptr<DialogWithBack> dialog(DialogWithBack::create());
    ASSERT_NE(dialog->getDialogBackButton(), nullptr);
    screen->addChild(dialog, DialogLayer::kZOrder);
    advance(0.5f);
    // The free height at the top: 1 % of the screen and everything above the button's lower edge.
    const float bottom = dialog->getDialogBackButton()->getBoundingBox().minY();
    // The height is 480 units, so the margin is 4.8. If the button's lower edge were at 440, the
    // result would be 4.8 + 40 = 44.8.
    EXPECT_NEAR(dialog->getStatusBarHeight(), 480 * 0.01f + (480 - bottom), 0.5f);
    EXPECT_LT(bottom, 480);
    backKey();  // made without the back key
    // The key is neither used by the dialog nor passed on: the screen's count is still 0 at the
    // end.
    EXPECT_EQ(dialog->backs, 0);
    EXPECT_FALSE(dialog->isClosing());
    tap(dialog->getDialogBackButton());
    EXPECT_EQ(dialog->backs, 1);
    advance(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(screen->backKeys, 0);
}

TEST_F(DialogLayerTest, LanguageGridRows) {
    struct Case {
        int count;
        std::vector<int> rows;
    };
    // In each case the rows add up to the count, differ by at most one and have the longer ones
    // first: 14 gives 4 + 4 + 3 + 3. No row is longer than four.
    const Case cases[] = {
        {3, {3}},           {4, {2, 2}},           {6, {2, 2, 2}},           {9, {3, 3, 3}},
        {10, {4, 3, 3}},    {12, {3, 3, 3, 3}},    {13, {4, 3, 3, 3}},       {14, {4, 4, 3, 3}},
        {16, {4, 4, 4, 4}}, {18, {4, 4, 4, 3, 3}}, {23, {4, 4, 4, 4, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(LanguageSelectionDialog::rowSizes(c.count), c.rows);
    }
}

TEST_F(DialogLayerTest, LanguageDialogAnswersTheTouchedFlagOrNothing) {
    std::vector<std::string> chosen;
    auto open = [&] {
        auto* dialog = LanguageSelectionDialog::create(
            [&](const std::string& code) { chosen.push_back(code); });
        screen->addChild(dialog, DialogLayer::kZOrder);
        advance(0.5f);
        return dialog;
    };
    LanguageSelectionDialog* dialog = open();
    // One flag per loaded language, in the order of loading.
    const auto& languages = Localization::getInstance()->getLanguages();
    ASSERT_EQ(dialog->getLanguageByButton().size(), languages.size());
    // Buttons are named "lang-" plus the language code. Taking the second language needs at least
    // two loaded, and tells the touched flag from a default to the first.
    tap(find(dialog, "lang-" + languages[1]));
    advance(0.5f);
    open();
    backKey();
    // The back key answers with an empty string, so a cancelled dialog still calls back once and
    // can be told from a choice.
    EXPECT_EQ(chosen, (std::vector<std::string>{languages[1], ""}));
}

}  // namespace
