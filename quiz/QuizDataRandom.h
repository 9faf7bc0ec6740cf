#pragma once

#include "quiz/QuizData.h"

// A mode whose every question is about any entry; the avoid set keeps the recent ones out.
// The sequential-choice modes use it.
class QuizDataRandom : public QuizData {
  public:
    static QuizDataRandom* create(const std::string& group, const std::string& name,
                                  QuizDatabase* database);

  protected:
    Question* generateQuestion(bool first) override;
};
