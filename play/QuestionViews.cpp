// The view of each kind of question. It is defined here, beside the views, because the model
// (quiz/) sits below the screens and cannot know them.
#include "play/FlashCardLayer.h"
#include "play/LetterQuestionLayer.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "play/SequentialChoiceQuestionLayer.h"
#include "quiz/Question.h"

QuestionLayer* Question::createQuestionLayer(QuestionLayerDelegate* delegate) {
    switch (type_) {
        case MultipleChoice:
            return MultipleChoiceQuestionLayer::create(delegate, this);
        case LettersEasy:
            return LetterQuestionLayer::create(true, delegate, this);
        case LettersHard:
            return LetterQuestionLayer::create(false, delegate, this);
        case Flashcard:
            return FlashCardLayer::create(delegate, this);
        case SequentialChoice:
            return SequentialChoiceQuestionLayer::create(delegate, this);
        default:
            return nullptr;
    }
}
