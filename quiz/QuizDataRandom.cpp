/*
 * Makes each question without naming an entry, so the inherited generateNextQuestion gets null in
 * its place, and numbers the question one past the current progress.
 */
#include "quiz/QuizDataRandom.h"

QuizDataRandom* QuizDataRandom::create(const std::string& group, const std::string& name,
                                       QuizDatabase* database) {
    return eng::createAutoreleased(new QuizDataRandom(), [&](QuizDataRandom* mode) {
        return mode->initWithGroupAndName(group, name, database);
    });
}

Question* QuizDataRandom::generateQuestion(bool /*first*/) {
    Question* question = generateNextQuestion(answerCount, nullptr);
    if (question) question->setQuestionIndex(getProgress() + 1);
    return question;
}
