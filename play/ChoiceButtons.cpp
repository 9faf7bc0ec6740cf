/*
 * Paints, marks, enables and slides in the answer buttons of a menu. The functions that take a
 * menu go through forEach, so children that are not answer buttons are left alone.
 */
#include "play/ChoiceButtons.h"

#include "engine/actions/Actions.h"
#include "engine/core/Contrast.h"
#include "play/AnswerMark.h"
#include "ui/Motion.h"
#include "ui/Settings.h"

namespace choice_buttons {

void paint(AnswerButton* button, const eng::Color3B& color) {
    button->setNormalColor(color);
    // A pressed button is disabled before it is judged, so the judged colour has to hold in that
    // state too.
    button->setDisabledColor(color);
    // The name stays readable on the new colour (black text on the wrong answer's red was
    // below 3.5:1).
    button->setContentTextColor(eng::contrast::readableOn(color));
}

void judge(AnswerButton* button, bool right) {
    const AnswerPalette& colours = Settings::settings()->answerPalette();
    paint(button, right ? colours.right : colours.wrong);
    AnswerMark::attach(button, right ? AnswerMark::Kind::Right : AnswerMark::Kind::Wrong);
}

void judgeEntryRight(const eng::Menu* menu, const DataEntry* entry) {
    forEach(menu, [&](AnswerButton* button) {
        // Entries are compared by address, and every button that holds this one is judged.
        if (button->entry == entry) judge(button, true);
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
        // Read before the shift, because this is where the slide ends: a button at x 100 with
        // width 320 starts at 420.
        const eng::Vec2 place = button->getPosition();
        button->setPosition(place + eng::Vec2(width, 0));
        button->runAction(eng::Sequence::create(
            {motion::slideTo(button,
                             eng::EaseBackInOut::create(eng::MoveTo::create(kEnterDuration, place)),
                             kEnterDuration, place),
             eng::CallFuncN::create(done)}));
        ++sliding;
    });
    // The caller waits for this many calls of `done`; with 0 there are none to wait for.
    return sliding;
}

}  // namespace choice_buttons
