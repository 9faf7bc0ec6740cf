#pragma once

#include <deque>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/menus/Menu.h"
#include "play/ChoiceButtons.h"
#include "play/ChoiceQuestionLayer.h"
#include "play/SequentialGrid.h"
#include "ui/RichString.h"

class AnswerButton;
class DataEntry;
class Question;

// The sequential view: the answer fields of all the question's entries (such as six flags) on
// a grid of buttons, and the question field of one entry at a time (such as a country's name)
// below it. A found button shrinks away and the next name comes; a wrong press costs a life
// and leaves that button disabled until the next name. Only the last find is reported, as one
// right answer. The question's parameters keep the order and the finds, so a restored question
// goes on where it stopped.
class SequentialChoiceQuestionLayer : public ChoiceQuestionLayer {
  public:
    static SequentialChoiceQuestionLayer* create(QuestionLayerDelegate* delegate,
                                                 Question* question);
    ~SequentialChoiceQuestionLayer() override;

    bool initWithQuestion(Question* question);

    void showCorrectAnswer() override;
    // The keys 1 to 6 press the flags of the grid's places in reading order; a key whose place
    // is empty (its flag found, now or before the question was saved) does nothing.
    void onKeyPressed(eng::KeyCode key, eng::Event* event) override;
    // The flags not yet found, each with the digit of its grid place; the right one is the flag
    // of the name asked now.
    bool pressableAnswers(std::vector<PressableAnswer>& answers,
                          const DataEntry*& right) const override;

    // The entry asked now, or null when every entry is found.
    [[nodiscard]] DataEntry* getAskedEntry() const;
    // The entries still to ask; the one at the back is asked now.
    [[nodiscard]] const std::deque<DataEntry*>& getQueue() const { return queue_; }
    [[nodiscard]] const SequentialGrid& getGrid() const { return grid_; }
    // The buttons in entry order (entries found before the question was restored have none).
    [[nodiscard]] std::vector<AnswerButton*> answerButtons() const;
    // The grid's places in reading order, one per entry of the question.
    [[nodiscard]] int placeCount() const { return static_cast<int>(places_.size()); }
    // The button made for place `place` (from 0), or null where the entry was found before the
    // question was restored; a flag found since keeps its (used, hidden) button.
    [[nodiscard]] AnswerButton* buttonAtPlace(int place) const;
    [[nodiscard]] AnswerButton* buttonForEntry(const DataEntry* entry) const;

    static constexpr eng::Color3B kCorrectColor = choice_buttons::kCorrectColor;
    static constexpr eng::Color3B kWrongColor = choice_buttons::kWrongColor;
    // What the buttons still in play turn to when the next name comes.
    static constexpr eng::Color3B kReopenedColor{255, 255, 255};
    static constexpr float kAnswerWidthFactor = 1.0f;
    // The name of every answer button, for scripts that count them.
    static constexpr const char* kAnswerName = "answer";
    static constexpr float kFoundDelay = 0.07f;
    static constexpr float kFoundShrinkDuration = 0.35f;
    static constexpr float kFoundShrinkRate = 3;
    static constexpr float kLeaveDuration = 0.56f;

  protected:
    explicit SequentialChoiceQuestionLayer(QuestionLayerDelegate* delegate)
        : ChoiceQuestionLayer(delegate) {}

    void createControlsAndQuestions(Question* question);
    void createQuestionNode();
    [[nodiscard]] const DataEntry* judgedEntry() const override { return getAskedEntry(); }
    [[nodiscard]] float enterDistance() const override { return grid_.visibleSize.width; }
    void answeredWrongly(AnswerButton* button, eng::Vec2 position) override;
    void answeredRightly(AnswerButton* button, eng::Vec2 position) override;
    void moveToNextQuestion();

  private:
    void createButton(DataEntry* entry, int slot);
    void finishQuestion();

    eng::Ptr<Question> question_;
    std::deque<DataEntry*> queue_;
    // Indexed by grid place, so a key means the same place whether or not the flags found
    // before it still have buttons.
    std::vector<eng::Ptr<AnswerButton>> places_;
    SequentialGrid grid_;
};
