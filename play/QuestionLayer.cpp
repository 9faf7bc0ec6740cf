#include "play/QuestionLayer.h"

void QuestionLayer::enableControls(bool /*enabled*/) {}

void QuestionLayer::startEnterAnimation() {}

void QuestionLayer::showCorrectAnswer() {}

void QuestionLayer::onKeyPressed(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

void QuestionLayer::onKeyReleased(eng::KeyCode /*key*/, eng::Event* /*event*/) {}
