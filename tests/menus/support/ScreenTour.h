#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/BaseScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/Label.h"
#include "menus/DialogLayer.h"
#include "menus/MainMenuLayer.h"
#include "menus/QuitNote.h"
#include "menus/SettingsLayer.h"
#include "menus/TableLayer.h"
#include "play/FinalLayer.h"
#include "play/FlashCardLayer.h"
#include "play/LetterPlace.h"
#include "play/LetterQuestionLayer.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "play/QuizLayer.h"
#include "play/ReviewLayer.h"
#include "quiz/Player.h"
#include "quiz/QuizData.h"
#include "quiz/TableData.h"
#include "services/RemoteConfig.h"
#include "tests/play/support/KeyboardQuizScreenStage.h"
#include "ui/ParameterSet.h"

// The screens of the game, each brought to a state a player meets (a question judged, a result,
// a dialog open) on the play stage with the keyboard's focus navigator listening. A screen of
// the tour gives the node whose texts the player reads there: the whole screen, or the dialog or
// panel laid over it (what lies under a dialog's darkening is read on its own screen).
class ScreenTourStage : public KeyboardQuizScreenStage {
  public:
    using PlayStage::advance;
    using PlayStage::kStep;
    using PlayStage::tap;
    using QuizScreenStage::quiz;
    using QuizScreenStage::rightButton;
    using QuizScreenStage::view;
    using QuizScreenStage::wrongButton;

    // Runs `scene` and lets it come in.
    eng::Node* show(BaseScene* scene, float settle = 1.0f) {
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        eng::Stage::instance().replaceScene(scene);
        advance(settle);
        return scene;
    }

    // The screen's layer of the running scene, as `Layer`.
    template <typename Layer>
    [[nodiscard]] static Layer* running() {
        eng::Scene* scene = eng::Stage::instance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Layer*>(scene->getChildren().front().get());
    }

    // The quiz screen of `modeName`, come in; null when it did not open.
    QuizLayer* play(const std::string& modeName) {
        quiz = nullptr;
        show(QuizLayer::sceneWithQuizData(Player::player()->quizModeWithName(modeName)));
        quiz = running<QuizLayer>();
        return quiz;
    }

    // The first dialog laid over `layer`.
    [[nodiscard]] static DialogLayer* dialogOver(const eng::Node* layer) {
        if (!layer) return nullptr;
        for (const auto& child : layer->getChildren())
            if (auto* dialog = dynamic_cast<DialogLayer*>(child.get())) return dialog;
        return nullptr;
    }

    // Sets the mode's progress and best progress, as a game would have left them.
    static void setProgress(QuizData* data, int progress) {
        eng::VariantMap saved;
        data->saveData(saved);
        saved["progress"] = progress;
        saved["best-progress"] = progress;
        data->loadData(saved);
    }

    // Spells the whole name of the letter question on screen, typed letter by letter.
    static bool spellName(LetterQuestionLayer* spelling) {
        if (!spelling) return false;
        for (const eng::Ptr<LetterPlace>& box : spelling->getBoxes()) {
            spelling->onTextInput(box->getLetter(), nullptr);
            advance(0.2f);
        }
        advance(0.5f);
        return spelling->isDone();
    }

    RecordingHostBridge& hostBridge() { return *host; }

    // A multiple-choice game of Europe lost after enough answers for a video, a video loaded,
    // `bulbs` bulbs left: its result panel.
    FinalLayer* loseAGame(int bulbs) {
        host->videoLoaded = true;
        Player::player()->getHints()->setValue(bulbs);
        setProgress(Player::player()->quizModeWithName("EuropeMultiple"), 5);
        if (!play("EuropeMultiple")) return nullptr;
        for (int i = 0; i < 3; ++i) tap(wrongButton(i));
        advance(2.0f);
        FinalLayer* panel = quiz->getFinalLayer();
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        EXPECT_TRUE(panel->isVideoOffered());
        EXPECT_EQ(panel->getContinueButton()->isEnabled(),
                  bulbs >= RemoteConfig::getContinuePrice());
        return panel;
    }
};

struct TourScreen {
    friend void PrintTo(const TourScreen& screen, std::ostream* out) { *out << screen.name; }

    // A name fit for a test's name: letters, digits and underscores.
    const char* name;
    // Shows texts only while the keyboard is in use (digits on the answers, the typing rule, the
    // table's sort keys): read with the keyboard in use as well.
    bool keyboardTexts;
    // Brings the screen to its state and gives the node read; null (with a failure) when it
    // could not.
    std::function<eng::Node*(ScreenTourStage&)> show;
};

// Every screen of the tour, in the order a player would meet them.
inline const std::vector<TourScreen>& tourScreens() {
    using T = ScreenTourStage;
    static const std::vector<TourScreen> screens = {
        {"main_menu", false, [](T& t) { return t.show(MainMenuLayer::scene(nullptr)); }},
        {"quit_note", false,
         [](T& t) -> eng::Node* {
             t.hostBridge().secondBackPress = true;
             t.show(MainMenuLayer::scene(nullptr));
             T::press(eng::KeyCode::BACK);
             auto* menu = T::running<MainMenuLayer>();
             EXPECT_NE(menu, nullptr);
             if (!menu) return nullptr;
             EXPECT_NE(menu->getQuitNote(), nullptr);
             return menu->getQuitNote();
         }},
        {"submenu", false,
         [](T& t) {
             ParameterSet* europe = ParameterSet::create();
             europe->add("group", "Europe");
             return t.show(MainMenuLayer::scene(europe));
         }},
        {"settings", false, [](T& t) { return t.show(SettingsLayer::scene(false)); }},
        {"language_dialog", false,
         [](T& t) -> eng::Node* {
             t.show(SettingsLayer::scene(false));
             auto* settings = T::running<SettingsLayer>();
             if (!settings) return nullptr;
             settings->selectLanguage();
             T::advance(1);
             EXPECT_NE(T::dialogOver(settings), nullptr);
             return T::dialogOver(settings);
         }},
        {"reset_dialog", false,
         [](T& t) -> eng::Node* {
             t.show(SettingsLayer::scene(false));
             auto* settings = T::running<SettingsLayer>();
             if (!settings) return nullptr;
             settings->resetProgress();
             T::advance(1);
             EXPECT_NE(T::dialogOver(settings), nullptr);
             return T::dialogOver(settings);
         }},
        {"multiple_choice", true,
         [](T& t) -> eng::Node* {
             return t.play("EuropeMultiple") ? t.quiz->getParent() : nullptr;
         }},
        {"multiple_choice_judged", false,
         [](T& t) -> eng::Node* {
             if (!t.play("EuropeMultiple")) return nullptr;
             auto* choice = t.view();
             if (!choice) return nullptr;
             T::tap(t.wrongButton(0));
             choice->showCorrectAnswer();
             T::advance(0.1f);
             return t.quiz->getParent();
         }},
        // Lost with a video to offer, without the bulbs to continue (its offer greyed) and
        // with them.
        {"result_game_over", false, [](T& t) { return t.loseAGame(0); }},
        {"result_game_over_with_bulbs", false,
         [](T& t) { return t.loseAGame(RemoteConfig::getContinuePrice()); }},
        {"result_mode_complete", false,
         [](T& t) -> eng::Node* {
             QuizData* mode = Player::player()->quizModeWithName("EuropeMultiple");
             EXPECT_TRUE(mode && mode->isCompletable());
             if (!mode) return nullptr;
             T::setProgress(mode, mode->completionTarget - 1);
             if (!t.play("EuropeMultiple")) return nullptr;
             T::tap(t.rightButton());
             T::advance(2.0f);
             FinalLayer* panel = t.quiz->getFinalLayer();
             EXPECT_TRUE(panel && panel->getType() == FinalLayer::Type::ModeComplete);
             return panel;
         }},
        {"race_penalty", true,
         [](T& t) -> eng::Node* {
             if (!t.play("EuropeTime")) return nullptr;
             EXPECT_NE(t.quiz->getTimer(), nullptr);
             T::tap(t.wrongButton(0));
             T::advance(2 * T::kStep);
             EXPECT_NE(t.quiz->getChildByName(QuizLayer::kFlyingTextName), nullptr);
             return t.quiz->getParent();
         }},
        {"sequential", true,
         [](T& t) -> eng::Node* {
             return t.play("EuropeSequential") ? t.quiz->getParent() : nullptr;
         }},
        {"flashcard", false,
         [](T& t) -> eng::Node* {
             return t.play("EuropeFlashcards") ? t.quiz->getParent() : nullptr;
         }},
        {"flashcard_turned", true,
         [](T& t) -> eng::Node* {
             if (!t.play("EuropeFlashcards")) return nullptr;
             auto* card = dynamic_cast<FlashCardLayer*>(t.quiz->getQuestionLayer());
             EXPECT_NE(card, nullptr);
             if (!card) return nullptr;
             T::tap(card->getShowButton());
             T::advance(0.5f);
             EXPECT_NE(card->getRatingNode(), nullptr);
             return t.quiz->getParent();
         }},
        {"letters_easy", true,
         [](T& t) -> eng::Node* { return t.play("EuropeEasy") ? t.quiz->getParent() : nullptr; }},
        {"letters_easy_spelt", false,
         [](T& t) -> eng::Node* {
             if (!t.play("EuropeEasy")) return nullptr;
             EXPECT_TRUE(
                 T::spellName(dynamic_cast<LetterQuestionLayer*>(t.quiz->getQuestionLayer())));
             return t.quiz->getParent();
         }},
        {"letters_hard", true,
         [](T& t) -> eng::Node* { return t.play("EuropeHard") ? t.quiz->getParent() : nullptr; }},
        {"letters_hard_placed", false,
         [](T& t) -> eng::Node* {
             // The hard mode places letters untested until the name is complete.
             if (!t.play("EuropeHard")) return nullptr;
             auto* spelling = dynamic_cast<LetterQuestionLayer*>(t.quiz->getQuestionLayer());
             EXPECT_TRUE(spelling && spelling->getBoxes().size() > 1);
             if (!spelling || spelling->getBoxes().empty()) return nullptr;
             spelling->onTextInput(spelling->getBoxes().front()->getLetter(), nullptr);
             T::advance(0.5f);
             return t.quiz->getParent();
         }},
        {"flag_table", true,
         [](T& t) {
             return t.show(TableLayer::sceneWithTableData(
                 dynamic_cast<TableData*>(Player::player()->quizModeWithName("EuropeTable"))));
         }},
        {"table_card", false,
         [](T& t) -> eng::Node* {
             t.show(TableLayer::sceneWithTableData(
                 dynamic_cast<TableData*>(Player::player()->quizModeWithName("EuropeTable"))));
             auto* table = T::running<TableLayer>();
             if (!table) return nullptr;
             table->onTableItemTouched(table->table, 0);
             T::advance(1);
             EXPECT_NE(table->getChildByTag(TableLayer::kDialogTag), nullptr);
             return table->getChildByTag(TableLayer::kDialogTag);
         }},
        {"review_choice", false, [](T& t) { return t.show(ReviewLayer::scene()); }},
        {"review_hardest_flags", false,
         [](T& t) -> eng::Node* {
             t.show(ReviewLayer::scene());
             auto* review = T::running<ReviewLayer>();
             if (!review) return nullptr;
             review->showHardestFlags();
             T::advance(1);
             EXPECT_NE(review->getHardestPanel(), nullptr);
             return review->getHardestPanel();
         }},
        {"review_question", true,
         [](T& t) -> eng::Node* {
             eng::Node* root = t.show(ReviewLayer::scene());
             auto* review = T::running<ReviewLayer>();
             if (!review) return nullptr;
             review->startReview("Europe");
             T::advance(1);
             EXPECT_NE(review->getQuestionLayer(), nullptr);
             return root;
         }},
    };
    return screens;
}

// A screen read as a player on the keyboard or by touch sees it.
struct TourCase {
    const TourScreen* screen;
    bool keyboard;
    friend void PrintTo(const TourCase& tour, std::ostream* out) {
        *out << tour.screen->name << (tour.keyboard ? " by keys" : " by touch");
    }
};

// Brings the case's screen in; by keys, with the keyboard in use so that its own texts show.
inline eng::Node* showTourCase(ScreenTourStage& stage, const TourCase& tour) {
    eng::Node* root = tour.screen->show(stage);
    if (!root || !tour.keyboard) return root;
    ScreenTourStage::press(eng::KeyCode::TAB);
    EXPECT_TRUE(eng::FocusNavigator::instance().isKeyboardInUse());
    ScreenTourStage::advance(0.2f);
    return root;
}

// Every screen by touch, and those with texts of their own for the keyboard by keys too.
inline std::vector<TourCase> tourCases(bool keyboardAlways = false) {
    std::vector<TourCase> cases;
    for (const TourScreen& screen : tourScreens()) {
        if (!keyboardAlways) cases.push_back({&screen, false});
        if (keyboardAlways || screen.keyboardTexts) cases.push_back({&screen, true});
    }
    return cases;
}

// Letters, digits and underscores only: `text` as part of a test's name.
inline std::string testName(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}
