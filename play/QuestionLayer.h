#pragma once

#include <string>
#include <vector>

#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"

class AnswerButton;
class DataEntry;
class QuestionLayerDelegate;
namespace eng {
class Event;
class EventListenerCustom;
}  // namespace eng

// The common base of the question views: a full-screen layer that the quiz screen creates for
// one question, shows, and removes when the question is done. The view reports every judged
// answer and the end of its question through its delegate (null: it reports nothing).
class QuestionLayer : public eng::Layer {
  public:
    static constexpr double kSlowAnswerSeconds = 20;

    // Enables or disables the view's own answer controls.
    virtual void enableControls(bool enabled);
    // Animates the content in; called for every question of a screen but the first.
    virtual void startEnterAnimation();
    // Makes the right answer visible (a wrong answer has ended the game).
    virtual void showCorrectAnswer();
    // The keys the quiz screen passes on after its own handling.
    virtual void onKeyPressed(eng::KeyCode key, eng::Event* event);
    virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);
    virtual void onTextInput(const std::string& text, eng::Event* event);

    // One answer a script may press: its button and the digit key that presses it.
    struct PressableAnswer {
        AnswerButton* button = nullptr;
        int key = 0;
    };
    // For scripts: the answer buttons still in play in key order and the entry of the right
    // answer (null when none is asked). False, with nothing filled in, for a view that is not
    // answered by pressing one of its buttons (spelling, flashcards).
    virtual bool pressableAnswers(std::vector<PressableAnswer>& answers,
                                  const DataEntry*& right) const;

    [[nodiscard]] QuestionLayerDelegate* getDelegate() const { return delegate_; }

    // While the keyboard is in use, the pressable answers show their digit keys (KeyDigit);
    // a touch hides them again.
    void onEnter() override;
    void onExit() override;
    void showKeyDigits(bool shown);

  protected:
    explicit QuestionLayer(QuestionLayerDelegate* delegate);

    // What else a view shows only while the keyboard is in use (the spelling modes' typing
    // rule); called with each change, before the digits.
    virtual void showKeyboardHelp(bool shown);

    // Tells the player's flag statistics what an answer about `asked` showed: only the first
    // answer about a flag in this view counts (a retry after a wrong pick does not); `chosen` is
    // what a wrong pick was taken for; a right answer after a hint (`helped`) or after
    // kSlowAnswerSeconds since the view (or its previous answer) counts as helped.
    void recordAnswer(const DataEntry* asked, bool right, const DataEntry* chosen = nullptr,
                      bool helped = false);

    QuestionLayerDelegate* delegate_;

  private:
    std::vector<int> recordedIds_;
    eng::EventListenerCustom* keyboardListener_ = nullptr;
    double lastAnswerAt_ = 0;
};
