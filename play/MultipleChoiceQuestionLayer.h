#pragma once

#include <string>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/menus/Menu.h"
#include "play/ChoiceButtons.h"
#include "play/ChoiceQuestionLayer.h"
#include "ui/RichString.h"

class AnswerButton;
class DataEntry;
class Question;

// The multiple-choice view: one field of the right entry as the question in the upper part of
// the screen, and another field of every entry of the question on answer buttons in a 2 × 2
// grid standing on the banner area. A wrong answer turns its button red and leaves the others
// open; the right one turns green, and the buttons slide out to the left before the view
// reports that the question is done.
class MultipleChoiceQuestionLayer : public ChoiceQuestionLayer {
  public:
    static MultipleChoiceQuestionLayer* create(QuestionLayerDelegate* delegate, Question* question);
    ~MultipleChoiceQuestionLayer() override;

    bool initWithQuestion(Question* question);

    void showCorrectAnswer() override;
    // The keys 1 to 4 press the answer buttons in reading order.
    void onKeyPressed(eng::KeyCode key, eng::Event* event) override;
    // The four answers with the keys 1 to 4.
    bool pressableAnswers(std::vector<PressableAnswer>& answers,
                          const DataEntry*& right) const override;

    // The size of every answer button: half the width less one point (so two columns and a
    // 2-point gap fill the width), 16 % of the height.
    [[nodiscard]] static eng::Size getAnswerButtonSize(const Question* question,
                                                       const eng::Size& visibleSize);

    // The button of one answer as the grid shows it, not yet in the menu; null on failure.
    [[nodiscard]] AnswerButton* createAnswerButton(DataEntry* entry, const std::string& field,
                                                   const eng::Size& size);

    static constexpr eng::Color3B kCorrectColor = choice_buttons::kCorrectColor;
    static constexpr eng::Color3B kWrongColor = choice_buttons::kWrongColor;
    static constexpr float kAnswerWidthFactor = 1.0f;
    static constexpr float kLeaveDuration = 0.56f;

    [[nodiscard]] DataEntry* getCorrectEntry() const { return correctEntry_; }
    // The button of answer `i` (0 … 3 in display order), or null.
    [[nodiscard]] AnswerButton* answerButton(int i) const;
    [[nodiscard]] bool fadesQuestion() const { return fadeQuestion_; }
    [[nodiscard]] bool rewardsBulb() const { return bulbReward_; }

  protected:
    explicit MultipleChoiceQuestionLayer(QuestionLayerDelegate* delegate)
        : ChoiceQuestionLayer(delegate) {}

    void createControls(Question* question);
    [[nodiscard]] const DataEntry* judgedEntry() const override { return correctEntry_; }
    [[nodiscard]] float enterDistance() const override;
    void answeredWrongly(AnswerButton* button, eng::Vec2 position) override;
    void answeredRightly(AnswerButton* button, eng::Vec2 position) override;

  private:
    [[nodiscard]] eng::Node* createAnswerNode(const DataEntry* entry, const std::string& field,
                                              float width);
    [[nodiscard]] eng::Node* createQuestionNode(const DataEntry* entry, const std::string& field,
                                                const eng::Size& area);
    void finishQuestion();

    DataEntry* correctEntry_ = nullptr;
};
