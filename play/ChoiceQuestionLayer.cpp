/*
 * Prepares the shared parts of a choice view, keeps the controls off while the buttons slide in,
 * and judges a press. A derived view supplies the asked entry and the slide distance, and reacts
 * to the verdict through answeredRightly or answeredWrongly.
 */
#include "play/ChoiceQuestionLayer.h"

#include "play/AnswerButton.h"
#include "play/ChoiceButtons.h"
#include "play/QuestionLayerDelegate.h"
#include "quiz/Question.h"
#include "ui/Settings.h"

namespace {

constexpr int kMenuZOrder = 1;
constexpr float kAnswerTextScale = 1.0f;
constexpr int kQuestionLabelConfig = 4;
constexpr float kQuestionTextScale = 1.3f;

}  // namespace

bool ChoiceQuestionLayer::initChoiceView(const Question* question) {
    if (!question || !eng::Layer::init()) return false;
    const Settings* settings = Settings::settings();
    answerText_ = RichString::create("", settings->defaultLabelConfig, kAnswerTextScale);
    questionText_ =
        RichString::create("", settings->getLabelCfg(kQuestionLabelConfig), kQuestionTextScale);
    if (!answerText_ || !questionText_) return false;
    answerText_->centered = true;
    questionText_->centered = true;
    // Flags 0x12 hold both bits: the question then does not fade in, and a right answer earns a
    // bulb.
    fadeQuestion_ = (question->getFlags() & kKeepQuestionFlag) == 0;
    bulbReward_ = (question->getFlags() & kBulbRewardFlag) != 0;
    selectedColor_ = settings->buttonColor;
    menu_ = eng::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(0, 0);
    addChild(menu_, kMenuZOrder);
    return true;
}

void ChoiceQuestionLayer::enableControls(bool enabled) {
    choice_buttons::setEnabled(menu_, enabled);
}

void ChoiceQuestionLayer::startEnterAnimation() {
    enableControls(false);
    if (delegate_) delegate_->enableControls(false);
    // The count is stored once the slides have been started, so it relies on their callbacks
    // coming later, when the actions run.
    pendingAnimations_ =
        choice_buttons::startEnterAnimation(menu_, questionNode_, fadeQuestion_, enterDistance(),
                                            [this](eng::Node* node) { buttonAnimationDone(node); });
    // Without buttons no slide would ever end, so the controls are given back here; the count
    // drops to -1, which passes the check like 0.
    if (pendingAnimations_ == 0) buttonAnimationDone(nullptr);
}

void ChoiceQuestionLayer::buttonAnimationDone(eng::Node* /*node*/) {
    if (--pendingAnimations_ > 0) return;
    enableControls(true);
    if (delegate_) delegate_->enableControls(true);
}

void ChoiceQuestionLayer::answerButtonPressed(AnswerButton* button) {
    if (!button) return;
    // The button's position is relative to the menu; the sum is in the layer's coordinates.
    const eng::Vec2 position = button->getPosition() + menu_->getPosition();
    button->setEnabled(false);
    const DataEntry* asked = judgedEntry();
    // With no entry asked, a press counts as wrong. The entry is read once, so the record and the
    // verdict agree.
    const bool right = asked && button->entry == asked;
    recordAnswer(asked, right, button->entry);
    if (right) {
        answeredRightly(button, position);
    } else {
        answeredWrongly(button, position);
    }
}
