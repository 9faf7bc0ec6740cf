#pragma once

#include <unordered_map>

#include "quiz/QuizData.h"

// Self-rated flashcards: cards are drawn with weights from a rating per entry (0 to 20, unrated
// counts as 10) that the player's answers move up (does not know the card) or down (knows it).
// The ratings accumulate over all games until the player clears the progress.
class QuizDataFlashcards : public QuizData {
  public:
    static constexpr int kMinRating = 0;
    static constexpr int kMaxRating = 20;
    static constexpr int kUnratedRating = 10;

    static QuizDataFlashcards* create(const std::string& group, const std::string& name,
                                      QuizDatabase* database);

    // Entry id → rating.
    [[nodiscard]] const std::unordered_map<int, int>& getRatingTable() const {
        return ratingTable_;
    }
    // The rating of an entry id, `kUnratedRating` when it has none.
    [[nodiscard]] int ratingOf(int id) const;

    void loadData(const eng::VariantMap& map) override;
    void saveData(eng::VariantMap& map) const override;

  protected:
    Question* generateQuestion(bool first) override;
    void resetProgress0() override;
    void rateQuestion(Question* question, int rating) override;

  private:
    std::unordered_map<int, int> ratingTable_;
};
