#pragma once

#include <deque>

#include "quiz/QuizData.h"

// A mode that walks through the whole database entry by entry, so that every country comes up
// once per pass. The pass in progress (its number and the entries still to come) survives a
// restart, and entries added to the database since the save join it.
class QuizDataSequence : public QuizData {
  public:
    enum Type {
        OrderedOnce = 0,          // file order once, then random entries
        OrderedThenShuffled = 1,  // file order first, then shuffled passes
        Shuffled = 2,             // every pass shuffled
        Ordered = 3,              // every pass in file order
    };

    static QuizDataSequence* create(const std::string& group, const std::string& name,
                                    QuizDatabase* database, Type type);

    [[nodiscard]] Type getSequenceType() const { return sequenceType_; }
    // The number of the current pass, from 1; 0 before the first question.
    [[nodiscard]] int getCycle() const { return cycle_; }
    // The entries still to come in this pass, next first.
    [[nodiscard]] const std::deque<DataEntry*>& getSequence() const { return sequence_; }

    void loadData(const eng::VariantMap& map) override;
    void saveData(eng::VariantMap& map) const override;

  protected:
    Question* generateQuestion(bool first) override;
    void resetProgress0() override;

  private:
    bool init(const std::string& group, const std::string& name, QuizDatabase* database, Type type);
    void startPass();
    void fillSequence(bool shuffled);
    void resumeConvertedPass();

    Type sequenceType_ = Ordered;
    int cycle_ = 0;
    std::deque<DataEntry*> sequence_;
};
