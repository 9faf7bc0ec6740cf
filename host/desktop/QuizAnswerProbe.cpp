/*
 * Finds a button on the live quiz or review screen and reports its centre, its digit key and its
 * text; it presses nothing itself. The screen is looked up by dynamic type in the running scene,
 * and its question layer supplies the buttons together with the right entry.
 */
#include "host/desktop/QuizAnswerProbe.h"

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "play/AnswerButton.h"
#include "play/QuestionLayer.h"
#include "play/QuizLayer.h"
#include "play/ReviewLayer.h"
#include "quiz/DataEntry.h"
#include "services/Localization.h"

namespace vexilla {

namespace {

// The screen of that kind among the running scene's children, or null.
template <typename Screen>
Screen* runningScreen() {
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (!scene) return nullptr;
    // Direct children only; a screen nested deeper is not found.
    for (const auto& child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<Screen*>(child.get())) return screen;
    }
    return nullptr;
}

}  // namespace

QuizLayer* QuizAnswerProbe::runningQuizLayer() { return runningScreen<QuizLayer>(); }

ReviewLayer* QuizAnswerProbe::runningReviewLayer() { return runningScreen<ReviewLayer>(); }

bool QuizAnswerProbe::find(bool right, Answer& answer, std::string& reason) {
    QuizLayer* quiz = runningQuizLayer();
    // A quiz screen takes precedence, so from here on at most one of the two pointers is set.
    ReviewLayer* review = quiz ? nullptr : runningReviewLayer();
    if (!quiz && !review) {
        reason = "no quiz or review screen is showing";
        return false;
    }
    if (quiz && quiz->isResultShown()) {
        reason = "the game is over";
        return false;
    }
    QuestionLayer* question = quiz ? quiz->getQuestionLayer() : review->getQuestionLayer();
    std::vector<QuestionLayer::PressableAnswer> answers;
    const DataEntry* rightEntry = nullptr;
    if (!question || !question->pressableAnswers(answers, rightEntry)) {
        reason = "the question is not a multiple-choice or sequential one";
        return false;
    }
    for (const QuestionLayer::PressableAnswer& pressable : answers) {
        AnswerButton* button = pressable.button;
        // Right means the very same entry, not an equal name.
        const bool isRight = button->entry == rightEntry;
        // A disabled wrong button is passed over and the search goes on. A disabled right button
        // gets through to the next test, which explains why it cannot be pressed; there is no
        // other one to try.
        if (isRight != right || (!right && !button->isEnabled())) continue;
        if (!button->isEnabled()) {
            reason = "the answers cannot be pressed now (the question is moving)";
            return false;
        }
        const eng::Size size = button->getContentSize();
        answer.point = button->convertToWorldSpace({size.width / 2, size.height / 2});
        answer.key = pressable.key;
        answer.text =
            button->entry
                ? Localization::getInstance()->localize(button->entry->valueWithKey("name"))
                : "";
        return true;
    }
    reason = right ? "the question has no right answer" : "no wrong answer is left";
    return false;
}

}  // namespace vexilla
