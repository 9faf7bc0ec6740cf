#include "play/QuestionLayer.h"

#include <algorithm>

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
    lastAnswerAt_ = now;
    if (std::find(recordedIds_.begin(), recordedIds_.end(), id) != recordedIds_.end()) return;
    recordedIds_.push_back(id);
    using Outcome = FlagStatistics::Outcome;
    const Outcome outcome = !right             ? Outcome::Wrong
                            : (helped || slow) ? Outcome::RightWithHelp
                                               : Outcome::Right;
    FlagStatistics::getInstance()->recordAnswer(id, outcome, !right && chosen ? chosen->getId() : 0,
                                                now);
}

void QuestionLayer::enableControls(bool /*enabled*/) {}

void QuestionLayer::startEnterAnimation() {}

void QuestionLayer::showCorrectAnswer() {}

void QuestionLayer::onKeyPressed(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

void QuestionLayer::onKeyReleased(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

void QuestionLayer::onTextInput(const std::string& /*text*/, eng::Event* /*event*/) {}

bool QuestionLayer::pressableAnswers(std::vector<PressableAnswer>&, const DataEntry*&) const {
    return false;
}
