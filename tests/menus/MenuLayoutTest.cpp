// The menus' geometry at the common screen classes: on the main menu, every continent's
// submenu and flag table, the settings, the language dialog and the reset questions, in every
// interface language, no two labels come closer than a minimum gap; the settings grid is even; the
// language dialog's cells keep clear of one another and of its close button; without a banner the
// main menu reaches down to the foot of the screen, and with one it leaves the banner's space free.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/BaseScene.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "menus/LanguageSelectionDialog.h"
#include "menus/MainMenuLayer.h"
#include "menus/ResetProgressDialog.h"
#include "menus/SettingsLayer.h"
#include "menus/TableLayer.h"
#include "quiz/Player.h"
#include "quiz/QuizModeCatalogue.h"
#include "quiz/TableData.h"
#include "tests/play/support/PlayStage.h"
#include "tests/support/ScreenSizeName.h"
#include "tests/ui/support/TextGaps.h"
#include "ui/LabelHelpers.h"
#include "ui/MenuItemPicture.h"
#include "ui/NodeGeometry.h"
#include "ui/ParameterSet.h"

namespace {

using text_gaps::gapBetween;

using text_gaps::kRounding;

// The node of that name in the tree under `root`, or null.
eng::Node* findNode(eng::Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (const auto& child : root->getChildren())
        if (eng::Node* found = findNode(child.get(), name)) return found;
    return nullptr;
}

void collectLabels(eng::Node* node, std::vector<eng::Label*>& out) {
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<eng::Label*>(node)) out.push_back(label);
    for (const auto& child : node->getChildren()) collectLabels(child.get(), out);
}

eng::Rect onScreen(const eng::Node* node) {
    return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
}

class MenuLayoutTest : public PlayStage, public ::testing::WithParamInterface<ScreenRun> {
  protected:
    [[nodiscard]] eng::Size frameSize() const override { return GetParam().size; }
    [[nodiscard]] TextSize textSize() const override { return GetParam().textSize; }

    [[nodiscard]] float minimumGap() const {
        return kMinimumTextGap * eng::Stage::instance().getVisibleSize().width;
    }

    eng::Node* showScreen(BaseScene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        eng::Stage::instance().replaceScene(scene);
        advance(0.8f);
        return scene->getChildren().empty() ? nullptr : scene->getChildren().front().get();
    }

    // Fails with the pair of texts that come closest when they are nearer than the gap.
    // A table's rows scroll under its edges, clipped there: only a screen without one is checked
    // for texts the screen's edge cuts.
    void expectTextsApart(const eng::Node* root, const std::string& where, bool scrolls = false) {
        SCOPED_TRACE(where);
        text_gaps::expectTextsApartAndWhole(root, !scrolls);
    }
};

TEST_P(MenuLayoutTest, MenusSettingsAndDialogsInEveryLanguage) {
    for (const std::string& language : Localization::getInstance()->getLanguages()) {
        SCOPED_TRACE(language);
        Settings::settings()->setLanguage(language, false);
        expectTextsApart(showScreen(MainMenuLayer::scene(nullptr)), "main menu");
        for (const ModeGroupDescription& group : g_mainMenuModeGroups) {
            ParameterSet* parameters = ParameterSet::create();
            parameters->add("group", group.group);
            expectTextsApart(showScreen(MainMenuLayer::scene(parameters)),
                             "submenu " + group.group);
        }
        std::size_t tables = 0;
        for (const ModeGroupDescription& group : g_mainMenuModeGroups) {
            auto* table =
                dynamic_cast<TableData*>(Player::player()->quizModeWithName(group.group + "Table"));
            if (!table) continue;
            ++tables;
            expectTextsApart(showScreen(TableLayer::sceneWithTableData(table)),
                             "table " + group.group, true);
        }
        EXPECT_EQ(tables, g_mainMenuModeGroups.size());
        eng::Node* settings = showScreen(SettingsLayer::scene(false));
        ASSERT_NE(settings, nullptr);
        expectTextsApart(settings, "settings");
        auto* dialog = LanguageSelectionDialog::create([](const std::string&) {});
        settings->addChild(dialog, DialogLayer::kZOrder);
        advance(0.5f);
        expectTextsApart(dialog, "language dialog");
        dialog->closeDialog();
        advance(0.5f);
        // The question before all progress is erased, and the one for a continent.
        for (const char* continent : {"", "SouthAmerica"}) {
            auto* reset = ResetProgressDialog::create([](bool) {}, continent);
            settings->addChild(reset, DialogLayer::kZOrder);
            advance(0.5f);
            expectTextsApart(reset, std::string("reset dialog ") + continent);
            reset->closeDialog();
            advance(0.5f);
        }
    }
}

// A title of several words above or under a mode's button wraps within its column instead of
// shrinking into a line that reads as one with its neighbours.
TEST_P(MenuLayoutTest, TitlesOfSeveralWordsWrapRatherThanShrink) {
    std::size_t checked = 0;
    for (const std::string& language : Localization::getInstance()->getLanguages()) {
        SCOPED_TRACE(language);
        Settings::settings()->setLanguage(language, false);
        for (const ModeGroupDescription& group : g_mainMenuModeGroups) {
            ParameterSet* parameters = ParameterSet::create();
            parameters->add("group", group.group);
            eng::Node* submenu = showScreen(MainMenuLayer::scene(parameters));
            ASSERT_NE(submenu, nullptr);
            std::vector<eng::Label*> labels;
            collectLabels(submenu, labels);
            for (eng::Label* label : labels) {
                const std::string& name = label->getName();
                if (name.rfind("title-", 0) != 0 ||
                    label->getString().find(' ') == std::string::npos)
                    continue;
                ++checked;
                // Narrowed a little at most: to the column, or to keep the gap between columns.
                EXPECT_GE(label->getScaleX(), 0.8f)
                    << group.group << " " << name << " \"" << label->getString() << "\"";
            }
        }
    }
    EXPECT_GT(checked, 0u);
}

TEST_P(MenuLayoutTest, TheSettingsGridIsEven) {
    for (const std::string& language : Localization::getInstance()->getLanguages()) {
        SCOPED_TRACE(language);
        Settings::settings()->setLanguage(language, false);
        eng::Node* settings = showScreen(SettingsLayer::scene(false));
        ASSERT_NE(settings, nullptr);
        std::vector<MenuItemPicture*> buttons;
        for (const char* name : {"sound", "language", "reset", "mail"}) {
            buttons.push_back(dynamic_cast<MenuItemPicture*>(findNode(settings, name)));
            ASSERT_NE(buttons.back(), nullptr) << name;
            ASSERT_NE(buttons.back()->getTopLabel(), nullptr) << name;
        }
        for (MenuItemPicture* button : buttons) {
            EXPECT_EQ(onScreen(button).size, onScreen(buttons[0]).size) << button->getName();
        }
        // Two rows of two, each with its captions on one line.
        for (std::size_t row : {0u, 2u}) {
            MenuItemPicture* left = buttons[row];
            MenuItemPicture* right = buttons[row + 1];
            EXPECT_FLOAT_EQ(onScreen(left).midY(), onScreen(right).midY());
            EXPECT_FLOAT_EQ(onScreen(left->getTopLabel()).minY(),
                            onScreen(right->getTopLabel()).minY());
        }
    }
}

// The colour and motion buttons show each of their values inside the button and above the
// foot of the screen, in every language.
TEST_P(MenuLayoutTest, EverySightAndMotionValueFitsItsButton) {
    Settings* global = Settings::settings();
    for (const std::string& language : Localization::getInstance()->getLanguages()) {
        SCOPED_TRACE(language);
        global->setLanguage(language, false);
        auto* settings = dynamic_cast<SettingsLayer*>(showScreen(SettingsLayer::scene(false)));
        ASSERT_NE(settings, nullptr);
        for (std::size_t step = 0; step < palette::kSchemes.size(); ++step) {
            for (MenuItemPicture* button :
                 {settings->getColoursButton(), settings->getMotionButton()}) {
                ASSERT_NE(button, nullptr);
                ASSERT_NE(button->getTextLabel(), nullptr);
                const std::string text = button->getTextLabel()->getString();
                EXPECT_FALSE(text.empty());
                EXPECT_TRUE(inside(onScreen(button->getTextLabel()), onScreen(button))) << text;
                EXPECT_GE(onScreen(button).minY(), 0) << text;
            }
            settings->switchColours();
            settings->switchMotion();
        }
    }
    global->colours = ColourScheme::Normal;
    global->reducedMotion = false;
}

// The text-size button steps through every size and round: each time the settings screen is
// built again at once with the new label sizes, its value inside its button, and the ring (when
// shown) back on that button.
TEST_P(MenuLayoutTest, EveryTextSizeRebuildsTheSettingsAndFitsItsButton) {
    Settings* global = Settings::settings();
    for (const std::string& language : Localization::getInstance()->getLanguages()) {
        SCOPED_TRACE(language);
        global->setLanguage(language, false);
        auto* settings = dynamic_cast<SettingsLayer*>(showScreen(SettingsLayer::scene(false)));
        ASSERT_NE(settings, nullptr);
        for (std::size_t step = 0; step < text_size::kSteps.size(); ++step) {
            SCOPED_TRACE(text_size::name(global->textSize));
            MenuItemPicture* button = settings->getTextSizeButton();
            ASSERT_NE(button, nullptr);
            ASSERT_NE(button->getTextLabel(), nullptr);
            EXPECT_EQ(button->getTextLabel()->getString(),
                      Localization::getInstance()->localize(text_size::textKey(global->textSize)));
            EXPECT_FLOAT_EQ(button->getTextLabel()->getSystemFontSize(),
                            global->getLabelCfg(2).fontSize);
            EXPECT_TRUE(inside(onScreen(button->getTextLabel()), onScreen(button)));
            const float before = global->getLabelCfg(2).fontSize;
            const TextSize next = text_size::next(global->textSize);
            if (language == "en" && step == 0) eng::FocusNavigator::instance().showFocusOn(button);
            const eng::Ptr<SettingsLayer> old(settings);
            settings->switchTextSize();
            EXPECT_EQ(global->textSize, next);
            advance(0.1f);
            settings = dynamic_cast<SettingsLayer*>(
                eng::Stage::instance().getRunningScene()->getChildren().front().get());
            ASSERT_NE(settings, nullptr);
            EXPECT_NE(settings, old.get());
            EXPECT_NE(global->getLabelCfg(2).fontSize, before);
            expectTextsApart(settings, "settings");
            if (language == "en" && step == 0) {
                EXPECT_EQ(eng::FocusNavigator::instance().getFocusedItem(),
                          settings->getTextSizeButton());
            }
        }
    }
}

// Every setting, with its caption, lies between the back button and the banner, with a banner
// and without one (then down to the foot kept instead).
TEST_P(MenuLayoutTest, TheSettingsStayClearOfTheBannerAndTheBackButton) {
    Settings* settings = Settings::settings();
    const float bannerTop = settings->bannerTop;
    for (const float banner : {bannerTop, 0.02f * eng::Stage::instance().getVisibleSize().height}) {
        settings->bannerTop = banner;
        eng::Node* screen = showScreen(SettingsLayer::scene(false));
        ASSERT_NE(screen, nullptr);
        const eng::Rect back = onScreen(findNode(screen, "back"));
        for (const char* name :
             {"sound", "language", "reset", "mail", "colours", "motion", "text-size"}) {
            auto* button = dynamic_cast<MenuItemPicture*>(findNode(screen, name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_GE(onScreen(button).minY(), banner - text_gaps::kRounding)
                << name << " " << banner;
            if (eng::Node* caption = button->getTopLabel()) {
                EXPECT_LE(onScreen(caption).maxY(), back.minY()) << name;
            }
        }
    }
    settings->bannerTop = bannerTop;
}

TEST_P(MenuLayoutTest, TheLanguageDialogsCellsKeepClearOfOneAnotherAndOfItsCloseButton) {
    Settings::settings()->setLanguage("el", false);
    eng::Node* settings = showScreen(SettingsLayer::scene(false));
    ASSERT_NE(settings, nullptr);
    std::vector<std::string> answers;
    auto* dialog = LanguageSelectionDialog::create(
        [&answers](const std::string& code) { answers.push_back(code); });
    // Held, so that it can be asked whether it left the screen.
    const eng::Ptr<LanguageSelectionDialog> held(dialog);
    settings->addChild(dialog, DialogLayer::kZOrder);
    advance(0.5f);
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    MenuItemPicture* close = dialog->getDialogBackButton();
    ASSERT_NE(close, nullptr);
    const float closeBottom = onScreen(close).minY();
    const auto& languages = Localization::getInstance()->getLanguages();
    ASSERT_EQ(dialog->getLanguageByButton().size(), languages.size());

    std::vector<eng::Rect> cells;
    for (const auto& [position, code] : dialog->getLanguageByButton()) {
        SCOPED_TRACE(code);
        eng::Node* flag = findNode(dialog, "lang-" + code);
        eng::Label* name = dialog->getNameLabel(position);
        ASSERT_NE(flag, nullptr);
        ASSERT_NE(name, nullptr);
        // Its own name, drawn in its own language's type.
        EXPECT_EQ(name->getString(), LanguageSelectionDialog::ownName(code));
        EXPECT_NE(name->getString(), code);
        EXPECT_EQ(name->getTextLanguage(), code);
        const eng::Rect cell = onScreen(flag).unionWith(onScreen(name));
        EXPECT_LT(cell.maxY(), closeBottom);
        EXPECT_GE(cell.minY(), 0);
        EXPECT_GE(cell.minX(), 0);
        EXPECT_LE(cell.maxX(), visible.width);
        // The name sits under its flag.
        EXPECT_LE(onScreen(name).maxY(), onScreen(flag).minY() + 0.5f);
        cells.push_back(cell);
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = i + 1; j < cells.size(); ++j)
            EXPECT_GE(gapBetween(cells[i], cells[j]), minimumGap() - kRounding)
                << languages[i] << " and " << languages[j] << ": y " << cells[i].minY() << "-"
                << cells[i].maxY() << " and " << cells[j].minY() << "-" << cells[j].maxY();

    // The current language is ringed and its name stands out from the others'.
    ASSERT_NE(dialog->getCurrentMarker(), nullptr);
    EXPECT_GT(dialog->getCurrentMarker()->triangleCount(), 0u);
    const eng::Rect ring = onScreen(dialog->getCurrentMarker());
    const eng::Rect greek = onScreen(findNode(dialog, "lang-el"));
    EXPECT_NEAR(ring.midX(), greek.midX(), kRounding);
    EXPECT_NEAR(ring.midY(), greek.midY(), kRounding);
    EXPECT_GT(ring.size.width, greek.size.width);
    for (const auto& [position, code] : dialog->getLanguageByButton()) {
        const bool current = code == "el";
        EXPECT_EQ(dialog->getNameLabel(position)->getColor() == eng::Color3B::WHITE, !current)
            << code;
    }

    // The close button closes it without a choice.
    tap(close);
    advance(0.5f);
    EXPECT_EQ(answers, std::vector<std::string>{""});
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_P(MenuLayoutTest, WithoutABannerTheMainMenuReachesDownToTheFootOfTheScreen) {
    Settings* settings = Settings::settings();
    const float height = eng::Stage::instance().getVisibleSize().height;
    auto lowest = [](eng::Node* menu) {
        float bottom = 1e9f;
        for (const char* name : {"rate", "title2-rate", "settings", "title2-settings"})
            if (eng::Node* node = findNode(menu, name))
                bottom = std::min(bottom, onScreen(node).minY());
        return bottom;
    };
    settings->hasBanner = true;
    const float withBanner = lowest(showScreen(MainMenuLayer::scene(nullptr)));
    EXPECT_GT(withBanner, settings->bannerTop);
    settings->hasBanner = false;
    eng::Node* menu = showScreen(MainMenuLayer::scene(nullptr));
    const float without = lowest(menu);
    EXPECT_LT(without, withBanner);
    // The gaps above the three rows and the one under the last grew alike from a margin.
    const float margin = 0.04f * height;
    EXPECT_NEAR(without, margin + (withBanner - margin) / 4, 1.0f);
    // The rows keep their order with wider gaps: the second row of continents stays under the
    // first one's stars and above the bottom row.
    EXPECT_LT(onScreen(findNode(menu, "title-mode4")).maxY(),
              onScreen(findNode(menu, "title2-mode1")).minY());
    EXPECT_LT(onScreen(findNode(menu, "rate")).maxY(),
              onScreen(findNode(menu, "title2-mode4")).minY());
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, MenuLayoutTest,
                         ::testing::ValuesIn(withEveryTextSizeAtTheSmallest(
                             {{320, 480}, {480, 800}, {720, 1280}, {1440, 2560}})),
                         screenRunName);

}  // namespace
