// The view of each kind of question: the one part of a kind's description that sits here,
// beside the views, because the model (quiz/QuestionKinds.cpp holds the rest) cannot know them.
#include <iterator>

#include "play/FlashCardLayer.h"
#include "play/LetterQuestionLayer.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "play/SequentialChoiceQuestionLayer.h"
#include "quiz/Question.h"

namespace {

struct QuestionView {
    Question::Type type;
    QuestionLayer* (*create)(QuestionLayerDelegate* delegate, Question* question);
};

// One row per kind played on the quiz screen.
constexpr QuestionView kViews[] = {
    {Question::MultipleChoice,
     [](QuestionLayerDelegate* delegate, Question* question) -> QuestionLayer* {
         return MultipleChoiceQuestionLayer::create(delegate, question);
     }},
    {Question::LettersEasy,
     [](QuestionLayerDelegate* delegate, Question* question) -> QuestionLayer* {
         return LetterQuestionLayer::create(true, delegate, question);
     }},
    {Question::LettersHard,
     [](QuestionLayerDelegate* delegate, Question* question) -> QuestionLayer* {
         return LetterQuestionLayer::create(false, delegate, question);
     }},
    {Question::Flashcard,
     [](QuestionLayerDelegate* delegate, Question* question) -> QuestionLayer* {
         return FlashCardLayer::create(delegate, question);
     }},
    {Question::SequentialChoice,
     [](QuestionLayerDelegate* delegate, Question* question) -> QuestionLayer* {
         return SequentialChoiceQuestionLayer::create(delegate, question);
     }},
};

}  // namespace

QuestionLayer* Question::createQuestionLayer(QuestionLayerDelegate* delegate) {
    for (const QuestionView& view : kViews) {
        if (view.type == type_) return view.create(delegate, this);
    }
    return nullptr;
}
