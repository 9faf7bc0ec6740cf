/*
 * The tests open the settings screen, either as the running scene or pushed over another one, and
 * work it through taps, the back key and direct calls of its language handler. Results are read
 * from three places: the shared settings object, the captions on the buttons, and what the fake
 * host and the sound log recorded. A second theme is what going back does. An unchanged screen
 * reveals the scene below as it was, while a change makes the main menu be built again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/LanguageSelectionDialog.h"
#include "menus/MainMenuLayer.h"
#include "menus/SettingsLayer.h"
#include "tests/menus/support/MenuStage.h"
#include "ui/ParameterSet.h"

namespace {

// Besides the stage it inherits, this fixture keeps no state of its own; its helpers open screens
// and read the buttons and the sound log.
class SettingsLayerTest : public MenuStage {
  protected:
    // The main menu opens a mode of Asia (the screen the settings are then pushed over).
    void openAModeOfAsiaFromTheMainMenu() {
        // No main menu is really shown here, so the current tag is set by hand: going back later
        // has to lead to the screen with this tag.
        BaseLayer::m_currentLayerTag = LayerTag::MainMenu;
        ParameterSet* asia = ParameterSet::create();
        // This parameter is what lets the rebuilt menu come up in Asia's submenu again.
        asia->add("group", "Asia");
        BaseLayer::changeSceneAndSaveParameters(BaseScene::createWithTag(LayerTag::QuizScreen),
                                                asia, 0.1f);
        // Twice the length of the transition, so that the quiz screen is running before anything
        // is pushed over it.
        advance(0.2f);
    }
    // With pushed false the settings become the running scene; with true the scene now running
    // stays on the stage below them, and the scene count becomes one higher.
    SettingsLayer* openSettings(bool pushed) {
        BaseScene* scene = SettingsLayer::scene(pushed);
        if (!pushed) return show<SettingsLayer>(scene);
        eng::Stage::instance().pushScene(scene);
        advance(0.1f);
        // The layer is the scene's first child. The cast gives null if that child is of another
        // type.
        return dynamic_cast<SettingsLayer*>(scene->getChildren()[0].get());
    }
    [[nodiscard]] int clicks() const {
        // Counts the clicks since the log was last cleared. A match of rfind at position 0 means
        // that the line starts with the text, whatever follows the file name.
        return static_cast<int>(std::count_if(
            sounds->begin(), sounds->end(),
            [](const std::string& line) { return line.rfind("playEffect button.mp3", 0) == 0; }));
    }
    static std::string caption(const MenuItemPicture* button) {
        return button && button->getTopLabel() ? button->getTopLabel()->getString() : "<none>";
    }
};

TEST_F(SettingsLayerTest, SwitchingSoundOffIsSilentAndOnClicks) {
    SettingsLayer* settings = openSettings(false);
    ASSERT_TRUE(settings->getSoundToggle()->getState());
    // Whatever opening the screen played is dropped, so that the counts below belong to the taps
    // alone.
    sounds->clear();
    tap(settings->getSoundToggle());
    EXPECT_EQ(Settings::settings()->sound->getValue(), 0);
    EXPECT_FALSE(settings->getSoundToggle()->getState());
    // The setting is already off when the click would sound. Switching on is the reverse: the
    // click comes after the change and is heard.
    EXPECT_EQ(clicks(), 0);
    tap(settings->getSoundToggle());
    EXPECT_EQ(Settings::settings()->sound->getValue(), 1);
    EXPECT_TRUE(settings->getSoundToggle()->getState());
    // The log was not cleared in between, so this one click is the total of both taps.
    EXPECT_EQ(clicks(), 1);
}

// The colour button steps through every scheme and round, the motion button turns reduced
// motion on and off; each shows its value in the interface language, and both are kept by a
// save and the next launch's load.
TEST_F(SettingsLayerTest, ColoursAndMotionStepThroughTheirValuesAndAreKept) {
    Settings* global = Settings::settings();
    SettingsLayer* settings = openSettings(false);
    const auto text = [](const MenuItemPicture* button) {
        // Unlike caption(), this reads the label with the current value, not the one with the
        // button's name.
        return button && button->getTextLabel() ? button->getTextLabel()->getString() : "<none>";
    };
    EXPECT_EQ(caption(settings->getColoursButton()), "Colours");
    EXPECT_EQ(caption(settings->getMotionButton()), "Motion");
    EXPECT_EQ(text(settings->getColoursButton()), "Normal");
    EXPECT_EQ(text(settings->getMotionButton()), "Full");
    std::vector<std::string> seen;
    // As many taps as there are schemes lead once round, so the last value seen is the one the
    // button started with.
    for (std::size_t i = 0; i < palette::kSchemes.size(); ++i) {
        tap(settings->getColoursButton());
        seen.push_back(text(settings->getColoursButton()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Colour-blind safe", "High contrast", "Normal"}));
    EXPECT_EQ(global->colours, ColourScheme::Normal);
    tap(settings->getColoursButton());
    tap(settings->getMotionButton());
    EXPECT_EQ(global->colours, ColourScheme::ColourBlindSafe);
    EXPECT_TRUE(global->reducedMotion);
    EXPECT_EQ(text(settings->getMotionButton()), "Reduced");
    // Three taps in the loop, one more on the colours and one on the motion make five.
    EXPECT_EQ(clicks(), 5);

    // The handler is called directly, without the dialog. The captions and the values are both
    // expected in German, although the value labels were last set in English.
    settings->onLanguageChosen("de");
    EXPECT_EQ(caption(settings->getColoursButton()), "Farben");
    EXPECT_EQ(text(settings->getColoursButton()), "Farbenblind-sicher");
    EXPECT_EQ(text(settings->getMotionButton()), "Reduziert");

    global->save();
    // Both values in memory are moved away from the saved ones first, so that the checks after
    // load() can hold only if the values came from the store.
    global->colours = ColourScheme::Normal;
    global->reducedMotion = false;
    global->load();
    EXPECT_EQ(global->colours, ColourScheme::ColourBlindSafe);
    EXPECT_TRUE(global->reducedMotion);
    // A value the game does not know (an edited file) gives the normal colours.
    eng::KeyValueStore::instance().setIntegerForKey(Settings::kColoursKey, 7);
    global->load();
    EXPECT_EQ(global->colours, ColourScheme::Normal);
    // The settings object is shared through Settings::settings(), so the motion and the language
    // changed here are put back.
    global->reducedMotion = false;
    global->setLanguage("en", false);
}

TEST_F(SettingsLayerTest, ANewLanguageChangesCaptionsAndFlagAtOnce) {
    SettingsLayer* settings = openSettings(false);
    EXPECT_EQ(caption(settings->getLanguageButton()), "Language");
    EXPECT_EQ(caption(settings->getSoundToggle()), "Sound");

    settings->onLanguageChosen("en");  // the language in use changes nothing
    EXPECT_FALSE(settings->isChanged());
    // An empty code is no language and is ignored in the same way.
    settings->onLanguageChosen("");
    EXPECT_FALSE(settings->isChanged());

    settings->onLanguageChosen("de");
    EXPECT_TRUE(settings->isChanged());
    EXPECT_EQ(Settings::settings()->language, "de");
    EXPECT_TRUE(Settings::settings()->languageChanged);
    EXPECT_EQ(caption(settings->getLanguageButton()), "Sprache");
    EXPECT_EQ(caption(settings->getSoundToggle()), Localization::getInstance()->localize("Sound"));
    // The check above compares with whatever localize gives, so it would also hold if German
    // showed the English word. This one rules that out.
    EXPECT_NE(caption(settings->getSoundToggle()), "Sound");
    auto* flag = dynamic_cast<eng::Sprite*>(settings->getLanguageButton()->getNormalImage());
    ASSERT_NE(flag, nullptr);
    // The picture is recognised by its texture: a second sprite made from the same file must have
    // the same one as the button's flag.
    EXPECT_EQ(flag->getTexture(), eng::Sprite::create("settings/lang/de.png")->getTexture());
}

TEST_F(SettingsLayerTest, TheLanguageButtonOpensTheDialogAndItsAnswerIsApplied) {
    SettingsLayer* settings = openSettings(false);
    tap(settings->getLanguageButton());
    advance(0.5f);
    auto* dialog =
        dynamic_cast<LanguageSelectionDialog*>(find(settings, "LanguageSelectionDialog"));
    ASSERT_NE(dialog, nullptr);
    // The language is picked by the name of its item, "lang-" and the code, so the test does not
    // depend on the order in the list.
    tap(find(dialog, "lang-de"));
    advance(0.5f);
    EXPECT_EQ(Settings::settings()->language, "de");
    // The dialog removes itself once its closing has run, which the half second above leaves time
    // for.
    EXPECT_EQ(find(settings, "LanguageSelectionDialog"), nullptr);
}

TEST_F(SettingsLayerTest, PushedWithoutChangesBackRevealsTheScreenBelowAsItWas) {
    // The serial number tells one scene from another and must be taken before the settings are
    // pushed, while the scene below is still the running one.
    const std::uint64_t below = running()->serial();
    SettingsLayer* settings = openSettings(true);
    // Choosing the language in use does not count as a change, so going back only has to take the
    // settings off.
    settings->onLanguageChosen("en");
    backKey();
    advance(0.2f);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->serial(), below);  // the same screen, not a rebuilt one
}

TEST_F(SettingsLayerTest, PushedOverAModeAChangeLeavesBothScreensForTheRebuiltMenu) {
    // The main menu opened a mode of Asia, which pushed the settings over itself.
    openAModeOfAsiaFromTheMainMenu();
    // The mode starts with a progress of 48, so the "0/48" read from the menu at the end shows
    // that the reset reached it.
    modeWithProgress("AsiaEasy", 48);
    SettingsLayer* settings = openSettings(true);
    tap(find(settings, "reset"));
    advance(0.5f);
    // The button is searched inside the dialog, not in the whole settings screen, so that the
    // answer surely goes to this question.
    tap(find(find(settings, "ResetProgressDialog"), "yes"));
    advance(0.5f);
    backKey();
    // Longer than the waits for dialogs, as two screens are left and the main menu is built and
    // brought in.
    advance(0.8f);

    auto* scene = dynamic_cast<BaseScene*>(running());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->tag, LayerTag::MainMenu);
    EXPECT_EQ(eng::Stage::instance().getSceneCount(), 1u);
    // The entry saved when the main menu opened the mode has been used up by the return to the
    // menu; one left here would lead a later step back to the wrong place.
    EXPECT_TRUE(BaseLayer::m_sceneInfoStack.empty());
    auto* menu = dynamic_cast<MainMenuLayer*>(scene->getChildren()[0].get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getSlidingPanel()->getPositionX(),
              -320);  // Asia's submenu, with the reset shown
    auto* info = dynamic_cast<eng::Label*>(find(menu->getSubmenuPanel(), "info-1"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getString(), "0/48");
}

// The text size steps round and is kept; at each step the settings screen is built again at
// once in its place, with its labels at the new size. Pushed over a mode, the settings stay
// pushed, and going back leaves both screens for the main menu, built at the new size.
TEST_F(SettingsLayerTest, TheTextSizeRebuildsTheSettingsAtOnceAndIsKept) {
    Settings* global = Settings::settings();
    openAModeOfAsiaFromTheMainMenu();
    SettingsLayer* settings = openSettings(true);
    const auto value = [](const SettingsLayer* layer) {
        const MenuItemPicture* button = layer->getTextSizeButton();
        return button && button->getTextLabel() ? button->getTextLabel()->getString() : "<none>";
    };
    EXPECT_EQ(caption(settings->getTextSizeButton()), "Text size");
    EXPECT_EQ(value(settings), "Normal");
    // Label configuration 2 is the one for the value on the button and 1 the one for the caption,
    // as the size checks in the loop show.
    const float normal = global->getLabelCfg(2).fontSize;
    std::vector<std::string> seen;
    std::vector<float> sizes;
    for (std::size_t i = 0; i < text_size::kSteps.size(); ++i) {
        // Taken anew in each round, since each tap replaces the running scene.
        const std::uint64_t before = running()->serial();
        tap(settings->getTextSizeButton());
        advance(0.1f);
        EXPECT_NE(running()->serial(), before);                 // built anew
        EXPECT_EQ(eng::Stage::instance().getSceneCount(), 2u);  // still over the mode
        // The old pointer belongs to the scene that was just replaced, so the layer has to be
        // fetched from the new one before it is used again.
        settings = dynamic_cast<SettingsLayer*>(running()->getChildren()[0].get());
        ASSERT_NE(settings, nullptr);
        seen.push_back(value(settings));
        sizes.push_back(settings->getTextSizeButton()->getTextLabel()->getSystemFontSize());
        EXPECT_EQ(caption(settings->getSoundToggle()), "Sound");
        EXPECT_EQ(settings->getTextSizeButton()->getTopLabel()->getSystemFontSize(),
                  global->getLabelCfg(1).fontSize);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Large", "Largest", "Normal"}));
    EXPECT_GT(sizes[0], normal);
    EXPECT_GT(sizes[1], sizes[0]);
    // After three steps the size is exactly the first one again: it is derived from the chosen
    // step, not multiplied on from the size before.
    EXPECT_EQ(sizes[2], normal);
    EXPECT_EQ(clicks(), 3);

    // A fourth tap leaves the size at Large for the save. The settings pointer is not used after
    // it, because the screen is rebuilt once more.
    tap(settings->getTextSizeButton());
    advance(0.1f);
    EXPECT_EQ(global->textSize, TextSize::Large);
    global->save();
    // Set back to Normal in memory first, so that Large can come only from the stored value.
    global->setTextSize(TextSize::Normal);
    global->load();
    EXPECT_EQ(global->textSize, TextSize::Large);
    // Loading also has to work out the label sizes again, not just restore the chosen step.
    EXPECT_GT(global->getLabelCfg(2).fontSize, normal);
    // A value the game does not know (an edited file) gives the normal size.
    eng::KeyValueStore::instance().setIntegerForKey(Settings::kTextSizeKey, 9);
    global->load();
    EXPECT_EQ(global->textSize, TextSize::Normal);
    // The load above left the size at Normal, the size the mode below was built with. Large makes
    // the two differ again before going back.
    global->setTextSize(TextSize::Large);

    // Back: the mode below has the old size and is left too; the menu is built at the new one.
    backKey();
    advance(0.8f);
    auto* scene = dynamic_cast<BaseScene*>(running());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->tag, LayerTag::MainMenu);
    EXPECT_EQ(eng::Stage::instance().getSceneCount(), 1u);
}

TEST_F(SettingsLayerTest, ResetOfAllProgressIsAskedAndMarksAChange) {
    // Modes of two continents, to show that the reset is not limited to one group.
    modeWithProgress("AsiaEasy", 48);
    modeWithProgress("EuropeHard", 20);
    SettingsLayer* settings = openSettings(false);
    tap(find(settings, "reset"));
    advance(0.5f);
    eng::Node* dialog = find(settings, "ResetProgressDialog");
    ASSERT_NE(dialog, nullptr);
    auto* label = dynamic_cast<eng::Label*>(find(dialog, "label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Do you want to reset all progress?");  // no title here
    tap(find(dialog, "yes"));
    // There is no wait after the tap: the progress is cleared and the change marked at once, not
    // when the dialog has finished closing.
    EXPECT_TRUE(settings->isChanged());
    EXPECT_EQ(Player::player()->quizModeWithName("AsiaEasy")->getBestProgress(), 0);
    EXPECT_EQ(Player::player()->quizModeWithName("EuropeHard")->getBestProgress(), 0);
}

TEST_F(SettingsLayerTest, MailGoesToTheHostWithTheLocalizedTextsAndTheSubjectOfItsPlatform) {
    Localization* texts = Localization::getInstance();
    struct Case {
        const char* platform;
        const char* subjectKey;
    };
    // The empty platform and an unknown one both fall back to the plain subject.
    const Case cases[] = {{"", "email-subject"},
                          {"android", "email-subject-android"},
                          {"linux", "email-subject-linux"},
                          {"unknown", "email-subject"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        // Calls from the round before are dropped, so that exactly one mail is expected per
        // platform.
        host->calls.clear();
        host->platform = c.platform;
        SettingsLayer* settings = openSettings(false);
        tap(find(settings, "mail"));
        auto mails = host->callsOf("composeMail");
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].args[1], texts->localize(c.subjectKey));
        EXPECT_EQ(mails[0].args[2], texts->localize("email-text"));
    }
    // If the two texts were alike, the Linux case would pass even with the plain subject.
    EXPECT_NE(texts->localize("email-subject-linux"), texts->localize("email-subject"));
}

}  // namespace
