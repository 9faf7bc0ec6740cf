#include "host/desktop/QuizAnswerProbe.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "play/AnswerButton.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "play/QuizLayer.h"
#include "quiz/DataEntry.h"
#include "services/Localization.h"

namespace vexilla {

QuizLayer* QuizAnswerProbe::runningQuizLayer() {
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* quiz = dynamic_cast<QuizLayer*>(child.get())) return quiz;
    }
    return nullptr;
}

bool QuizAnswerProbe::find(bool right, Answer& answer, std::string& reason) {
    QuizLayer* quiz = runningQuizLayer();
    if (!quiz) {
        reason = "no quiz screen is showing";
        return false;
    }
    if (quiz->isResultShown()) {
        reason = "the game is over";
        return false;
    }
    auto* view = dynamic_cast<MultipleChoiceQuestionLayer*>(quiz->getQuestionLayer());
    if (!view) {
        reason = "the question is not a multiple-choice one";
        return false;
    }
    for (int i = 0; AnswerButton* button = view->answerButton(i); ++i) {
        const bool isRight = button->entry == view->getCorrectEntry();
        if (isRight != right || (!right && !button->isEnabled())) continue;
        const eng::Size size = button->getContentSize();
        answer.point = button->convertToWorldSpace({size.width / 2, size.height / 2});
        answer.text = button->entry
                          ? Localization::getInstance()->localize(button->entry->valueWithKey("name"))
                          : "";
        return true;
    }
    reason = right ? "the question has no right answer" : "no wrong answer is left";
    return false;
}

}  // namespace vexilla
