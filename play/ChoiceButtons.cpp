#include "play/ChoiceButtons.h"

#include "engine/actions/Actions.h"

namespace choice_buttons {

void paint(AnswerButton* button, const eng::Color3B& color) {
    button->setNormalColor(color);
    button->setDisabledColor(color);
}

void paintEntry(const eng::Menu* menu, const DataEntry* entry, const eng::Color3B& color) {
    forEach(menu, [&](AnswerButton* button) {
        if (button->entry == entry) paint(button, color);
    });
}

void setEnabled(const eng::Menu* menu, bool enabled) {
    forEach(menu, [enabled](AnswerButton* button) { button->setEnabled(enabled); });
}

int startEnterAnimation(const eng::Menu* menu, eng::Node* question, bool fadeQuestion, float width,
                        const std::function<void(eng::Node*)>& done) {
    if (fadeQuestion && question) {
        question->setOpacity(kQuestionStartOpacity);
        question->runAction(eng::FadeIn::create(kQuestionFadeInDuration));
    }
    int sliding = 0;
    forEach(menu, [&](AnswerButton* button) {
        button->stopAllActions();
        const eng::Vec2 place = button->getPosition();
        button->setPosition(place + eng::Vec2(width, 0));
        button->runAction(eng::Sequence::create(
            {eng::EaseBackInOut::create(eng::MoveTo::create(kEnterDuration, place)),
             eng::CallFuncN::create(done)}));
        ++sliding;
    });
    return sliding;
}

}  // namespace choice_buttons
