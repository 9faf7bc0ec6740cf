#pragma once

#include "engine/core/Types.h"

namespace eng {
class Node;
}

// What a question view tells the screen that hosts it, and the header nodes it may lay its
// content out against. The host implements it; views hold it without owning it.
class QuestionLayerDelegate {
  public:
    virtual ~QuestionLayerDelegate() = default;

    // The view asks the host to enable or disable the host's own controls around a question.
    virtual void enableControls(bool enabled) = 0;
    // The view has finished with its question (answered and animated out); the host moves on.
    virtual void onQuestionDone() = 0;
    // One answer was judged. `rating` goes to the mode with a right answer (the flashcard
    // rating, 0 elsewhere); `position` is where the feedback belongs, in the host's space.
    virtual void onUpdateScore(bool correct, int rating, eng::Vec2 position) = 0;
    // The separator line under the header: views place their content below it.
    virtual eng::Node* getLineNode() = 0;
    virtual eng::Node* getBackButtonNode() = 0;
    virtual eng::Node* getSettingsButtonNode() = 0;
};
