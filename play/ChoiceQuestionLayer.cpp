#include "play/ChoiceQuestionLayer.h"

#include "play/AnswerButton.h"
#include "play/ChoiceButtons.h"
#include "play/QuestionLayerDelegate.h"

void ChoiceQuestionLayer::enableControls(bool enabled) { choice_buttons::setEnabled(menu_, enabled); }

void ChoiceQuestionLayer::startEnterAnimation() {
    enableControls(false);
    if (delegate_) delegate_->enableControls(false);
    pendingAnimations_ = choice_buttons::startEnterAnimation(
        menu_, questionNode_, fadeQuestion_, enterDistance(),
        [this](eng::Node* node) { buttonAnimationDone(node); });
    if (pendingAnimations_ == 0) buttonAnimationDone(nullptr);
}

void ChoiceQuestionLayer::buttonAnimationDone(eng::Node* /*node*/) {
    if (--pendingAnimations_ > 0) return;
    enableControls(true);
    if (delegate_) delegate_->enableControls(true);
}

void ChoiceQuestionLayer::answerButtonPressed(AnswerButton* button) {
    if (!button) return;
    const eng::Vec2 position = button->getPosition() + menu_->getPosition();
    button->setEnabled(false);
    const DataEntry* asked = judgedEntry();
    const bool right = asked && button->entry == asked;
    recordAnswer(asked, right, button->entry);
    if (right) {
        answeredRightly(button, position);
    } else {
        answeredWrongly(button, position);
    }
}
