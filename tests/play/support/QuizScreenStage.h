#pragma once

#include <string>

#include "app/BaseLayer.h"
#include "app/BaseScene.h"
#include "play/AnswerButton.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "play/QuizLayer.h"
#include "quiz/Player.h"
#include "quiz/QuizData.h"
#include "quiz/Storage.h"
#include "tests/play/support/PlayStage.h"
#include "tests/support/ForgetProgress.h"

// The quiz screen of a real mode running on the play stage, with the answer buttons of the
// current multiple-choice question at hand.
class QuizScreenStage : public PlayStage {
  protected:
    void SetUp() override {
        PlayStage::SetUp();
        BaseLayer::m_sceneInfoStack.clear();
        BaseLayer::m_currentLayerTag = LayerTag::NoLayer;
    }

    void TearDown() override {
        quiz = nullptr;
        BaseLayer::m_sceneInfoStack.clear();
        BaseLayer::m_currentLayerTag = LayerTag::NoLayer;
        PlayStage::TearDown();
    }

    // The continents as the mode names begin.
    static constexpr const char* kContinents[] = {"Africa",    "Europe",       "Asia",
                                                  "Australia", "NorthAmerica", "SouthAmerica"};

    // What a restart of the program keeps: the progress is saved, the screen closed, and the
    // player and the saved record are read again when next asked for.
    void restartProgram() {
        ASSERT_TRUE(Player::player()->savePlayerData());
        quiz = nullptr;
        eng::Stage::instance().replaceScene(eng::Scene::create());
        eng::Stage::instance().tick(0);
        forgetProgress();
    }

    // Opens the quiz screen of `modeName` as the running scene and lets it appear.
    QuizLayer* open(const std::string& modeName) {
        QuizData* mode = Player::player()->quizModeWithName(modeName);
        EXPECT_NE(mode, nullptr);
        return openMode(mode);
    }

    QuizLayer* openMode(QuizData* mode) {
        BaseScene* scene = QuizLayer::sceneWithQuizData(mode);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        eng::Stage::instance().replaceScene(scene);
        eng::Stage::instance().tick(0);
        quiz = dynamic_cast<QuizLayer*>(scene->getChildren().front().get());
        return quiz;
    }

    [[nodiscard]] MultipleChoiceQuestionLayer* view() const {
        return dynamic_cast<MultipleChoiceQuestionLayer*>(quiz->getQuestionLayer());
    }

    // The button of the right answer, or of the `n`-th wrong one (0 … 2).
    [[nodiscard]] AnswerButton* rightButton() const { return buttonFor(true, 0); }
    [[nodiscard]] AnswerButton* wrongButton(int n) const { return buttonFor(false, n); }

    // Answers the current question right and waits until the next one has come in.
    void answerRight() {
        tap(rightButton());
        advance(0.6f);
        advance(0.6f);
    }

    [[nodiscard]] AnswerButton* buttonFor(bool right, int n) const {
        MultipleChoiceQuestionLayer* choice = view();
        if (!choice) return nullptr;
        for (int i = 0; i < 4; ++i) {
            AnswerButton* button = choice->answerButton(i);
            if (!button || (button->entry == choice->getCorrectEntry()) != right) continue;
            if (n-- == 0) return button;
        }
        return nullptr;
    }

    eng::Ptr<QuizLayer> quiz;
};
