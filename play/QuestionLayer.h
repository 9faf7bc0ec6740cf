#pragma once

#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"

class DataEntry;
class QuestionLayerDelegate;
namespace eng {
class Event;
}

// The common base of the question views: a full-screen layer that the quiz screen creates for
// one question, shows, and removes when the question is done. The view reports every judged
// answer and the end of its question through its delegate (null: it reports nothing).
class QuestionLayer : public eng::Layer {
  public:
    // Enables or disables the view's own answer controls.
    virtual void enableControls(bool enabled);
    // Animates the content in; called for every question of a screen but the first.
    virtual void startEnterAnimation();
    // Makes the right answer visible (a wrong answer has ended the game).
    virtual void showCorrectAnswer();
    // The keys the quiz screen passes on after its own handling.
    virtual void onKeyPressed(eng::KeyCode key, eng::Event* event);
    virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);

    [[nodiscard]] QuestionLayerDelegate* getDelegate() const { return delegate_; }
    // The entry of the answer judged last (the one the player picked), or null; hosts read it
    // when they are told of an answer, to learn what a wrong answer was taken for.
    [[nodiscard]] DataEntry* getLastAnsweredEntry() const { return lastAnsweredEntry_; }

  protected:
    explicit QuestionLayer(QuestionLayerDelegate* delegate) : delegate_(delegate) {}

    QuestionLayerDelegate* delegate_;
    DataEntry* lastAnsweredEntry_ = nullptr;
};
