/*
 * Supplies the defaults shared by the question views, records answers for the flag statistics and
 * keeps keyboard aids in step with keyboard use. Most hooks do nothing until a view overrides
 * them. From onEnter to onExit a listener passes each keyboard change to showKeyDigits, which asks
 * the view for its buttons through pressableAnswers.
 */
#include "play/QuestionLayer.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/Stage.h"
#include "play/AnswerButton.h"
#include "play/KeyDigit.h"
#include "quiz/DataEntry.h"
#include "quiz/FlagStatistics.h"

QuestionLayer::QuestionLayer(QuestionLayerDelegate* delegate)
    : delegate_(delegate), lastAnswerAt_(FlagStatistics::now()) {}

void QuestionLayer::recordAnswer(const DataEntry* asked, bool right, const DataEntry* chosen,
                                 bool helped) {
    if (!asked || asked->getId() <= 0) return;
    const int id = asked->getId();
    const double now = FlagStatistics::now();
    const bool slow = now - lastAnswerAt_ > kSlowAnswerSeconds;
    // The clock restarts even for a repeated answer that is not recorded below. With answers at 15
    // and 40 seconds, the second took 25 and counts as slow.
    lastAnswerAt_ = now;
    if (std::find(recordedIds_.begin(), recordedIds_.end(), id) != recordedIds_.end()) return;
    recordedIds_.push_back(id);
    using Outcome = FlagStatistics::Outcome;
    // Wrong outranks the rest: hints and slowness only downgrade a right answer.
    const Outcome outcome = !right             ? Outcome::Wrong
                            : (helped || slow) ? Outcome::RightWithHelp
                                               : Outcome::Right;
    // The chosen id is passed only for a wrong answer; 0 stands for no pick.
    FlagStatistics::getInstance()->recordAnswer(id, outcome, !right && chosen ? chosen->getId() : 0,
                                                now);
}

void QuestionLayer::enableControls(bool /*enabled*/) {}

void QuestionLayer::startEnterAnimation() {}

void QuestionLayer::showCorrectAnswer() {}

void QuestionLayer::onKeyPressed(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

void QuestionLayer::onKeyReleased(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

void QuestionLayer::onTextInput(const std::string& /*text*/, eng::Event* /*event*/) {}

void QuestionLayer::onEnter() {
    eng::Layer::onEnter();
    eng::FocusNavigator& navigator = eng::FocusNavigator::instance();
    keyboardListener_ = eng::Stage::instance().getEventDispatcher()->addCustomEventListener(
        eng::FocusNavigator::kKeyboardInUseEvent, [this](eng::EventCustom*) {
            showKeyDigits(eng::FocusNavigator::instance().isKeyboardInUse());
        });
    // The event reports later changes only, so a keyboard already in use must be checked for here.
    showKeyDigits(navigator.isKeyboardInUse());
}

void QuestionLayer::onExit() {
    // The listener's callback captures this layer, so it must not stay registered after the exit.
    if (keyboardListener_)
        eng::Stage::instance().getEventDispatcher()->removeEventListener(keyboardListener_);
    keyboardListener_ = nullptr;
    eng::Layer::onExit();
}

void QuestionLayer::showKeyboardHelp(bool /*shown*/) {}

void QuestionLayer::showKeyDigits(bool shown) {
    // Runs before the check below, so views without pressable answers still get their help shown
    // or hidden.
    showKeyboardHelp(shown);
    std::vector<PressableAnswer> answers;
    const DataEntry* right = nullptr;
    if (!pressableAnswers(answers, right)) return;
    for (const PressableAnswer& answer : answers) {
        if (shown) {
            KeyDigit::attach(answer.button, answer.key);
        } else {
            KeyDigit::remove(answer.button);
        }
    }
}

bool QuestionLayer::pressableAnswers(std::vector<PressableAnswer>&, const DataEntry*&) const {
    return false;
}
