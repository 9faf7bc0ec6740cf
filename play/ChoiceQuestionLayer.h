#pragma once

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/menus/Menu.h"
#include "play/QuestionLayer.h"
#include "ui/RichString.h"

class AnswerButton;
class DataEntry;
class Question;

// What the views answered by pressing one of several answer buttons share (multiple choice,
// sequential choice): the menu of buttons and the question node, the enter animation during
// which the controls are off, and a press judged against the entry asked now, which the flag
// statistics learn of first.
class ChoiceQuestionLayer : public QuestionLayer {
  public:
    void enableControls(bool enabled) override;
    void startEnterAnimation() override;

    [[nodiscard]] eng::Menu* getMenu() const { return menu_; }
    [[nodiscard]] eng::Node* getQuestionNode() const { return questionNode_; }
    [[nodiscard]] int getPendingAnimations() const { return pendingAnimations_; }

    // Question flags: the question does not fade in (stays after a right answer); a right
    // answer earns a bulb.
    static constexpr int kKeepQuestionFlag = 0x02;
    static constexpr int kBulbRewardFlag = 0x10;

  protected:
    explicit ChoiceQuestionLayer(QuestionLayerDelegate* delegate) : QuestionLayer(delegate) {}

    // The layer, the two texts (answers, question), the flags of `question` and the empty menu
    // of buttons; false when one cannot be made.
    bool initChoiceView(const Question* question);

    // The entry a pressed button is judged against; null when none is asked.
    [[nodiscard]] virtual const DataEntry* judgedEntry() const = 0;
    // How far the buttons slide in from the right.
    [[nodiscard]] virtual float enterDistance() const = 0;
    virtual void answeredWrongly(AnswerButton* button, eng::Vec2 position) = 0;
    virtual void answeredRightly(AnswerButton* button, eng::Vec2 position) = 0;

    void answerButtonPressed(AnswerButton* button);
    // The end of one button's slide; the last one gives the controls back.
    void buttonAnimationDone(eng::Node* node);

    eng::Ptr<RichString> answerText_;
    eng::Ptr<RichString> questionText_;
    eng::Ptr<eng::Menu> menu_;
    eng::Ptr<eng::Node> questionNode_;
    bool fadeQuestion_ = true;
    bool bulbReward_ = false;
    int pendingAnimations_ = 0;
    eng::Color3B selectedColor_;
};
