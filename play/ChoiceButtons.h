#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/menus/Menu.h"
#include "play/AnswerButton.h"
#include "ui/Palette.h"

class DataEntry;

// What the choice views (multiple and sequential choice) do alike with their menu of answer
// buttons: the colours and marks of a judged answer (the text turns black or white, whichever
// reads on the colour), enabling, and the enter animation.
namespace choice_buttons {

// The colours of the normal setting; a judged answer takes those of the player's setting.
inline constexpr eng::Color3B kCorrectColor = palette::kNormal.right;
inline constexpr eng::Color3B kWrongColor = palette::kNormal.wrong;
inline constexpr float kQuestionFadeInDuration = 0.14f;
inline constexpr float kEnterDuration = 0.49f;
inline constexpr std::uint8_t kQuestionStartOpacity = 100;

// Visits every answer button of the menu, over a copy of the children: a visit may stop
// actions whose callbacks change the menu.
template <typename Visit>
void forEach(const eng::Menu* menu, Visit&& visit) {
    const std::vector<eng::Ptr<eng::Node>> children = menu->getChildren();
    for (const eng::Ptr<eng::Node>& child : children) {
        if (auto* button = dynamic_cast<AnswerButton*>(child.get())) visit(button);
    }
}

// The colour of the button in every state.
void paint(AnswerButton* button, const eng::Color3B& color);
// A judged answer: the right or the wrong colour, and the check mark or the cross, so that it
// is told apart without its colour too.
void judge(AnswerButton* button, bool right);
// Judges the buttons of `entry` right.
void judgeEntryRight(const eng::Menu* menu, const DataEntry* entry);
void setEnabled(const eng::Menu* menu, bool enabled);

// The question (when `fadeQuestion`) fades in from a faint start, and every button slides in
// from `width` points to the right with a back ease, calling `done` at the end of each slide.
// Answers the number of buttons sliding.
int startEnterAnimation(const eng::Menu* menu, eng::Node* question, bool fadeQuestion, float width,
                        const std::function<void(eng::Node*)>& done);

}  // namespace choice_buttons
