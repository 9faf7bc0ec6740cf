/*
 * Tests the flashcard mode, which keeps a rating from 0 to 20 for each card and draws cards with a
 * high rating more often. Answering through nextQuestion adds the given amount to the rating of
 * the current card and then moves on. The tests cover this arithmetic and its limits, the reading
 * of damaged rating tables, saving and clearing, and the effect of ratings on the draw. An unrated
 * card counts as 10, the middle of the scale.
 */
#include <gtest/gtest.h>

#include "engine/core/Ptr.h"
#include "quiz/QuizDataFlashcards.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

class QuizDataFlashcardsTest : public QuizTestEnvironment {
  protected:
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        database = registerDatabase("T", makeRecords(6));
        mode = QuizDataFlashcards::create("Test", "TestFlashcards", database);
        mode->questionType = Question::Flashcard;
        mode->answerFields = {"name", "picture"};
        mode->questionFields = {"name", "picture"};
        // Three of the six cards at most are held back as recently shown, so there are others left
        // to draw.
        mode->avoidSet.set_max_size(3);
    }

    // Rates the current card and answers its id.
    int rateCurrent(int rating) {
        // The id must be taken before nextQuestion, which replaces the current question.
        const int id = mode->currentQuestion()->getSelectedEntry()->getId();
        mode->nextQuestion(rating);
        return id;
    }

    // Makes the card of `id` the current one, with the given rating.
    void showCard(int id, int rating) {
        // Type 4 is the saved number of a flashcard. Loading replaces the whole rating table, so
        // earlier cases leave no ratings behind.
        mode->loadData({{"question", eng::VariantMap{{"entries", eng::VariantVector{id}},
                                                     {"type", 4},
                                                     {"answer-field", "name"},
                                                     {"question-field", "picture"}}},
                        {"rating-table", eng::VariantMap{{std::to_string(id), rating}}}});
        ASSERT_EQ(mode->getActiveQuestion()->getSelectedEntry()->getId(), id);
    }

    QuizDatabase* database = nullptr;
    eng::Ptr<QuizDataFlashcards> mode;
};

TEST_F(QuizDataFlashcardsTest, RatingsMoveByTheAnswerAndStayWithinTheScale) {
    const int id = mode->currentQuestion()->getSelectedEntry()->getId();
    EXPECT_EQ(mode->currentQuestion()->getQuestionIndex(), id)
        << "a card shows its id as its number";
    EXPECT_EQ(mode->ratingOf(id), 10);

    struct Case {
        int before, rating, after;
    };
    // The answer is added to the old rating and the sum is held within 0 to 20: 10 - 8 gives 2, 2
    // - 8 stops at 0, and 15 + 8 stops at 20.
    const Case cases[] = {{10, -8, 2}, {2, -8, 0}, {15, 8, 20},
                          {10, -5, 5}, {3, 0, 3},  {0, -2147483647, 0}};
    for (const Case& c : cases) {
        showCard(4, c.before);
        mode->nextQuestion(c.rating);
        EXPECT_EQ(mode->ratingOf(4), c.after) << c.before << " + " << c.rating;
    }
}

TEST_F(QuizDataFlashcardsTest, SavedRatingTableIsReadLeniently) {
    // Keys are read as far as they are numbers: "x" becomes 0 and "3abc" becomes 3. Ratings are
    // clamped, so 30 gives 20 and -4 gives 0. The id need not exist in the database, as 12 shows
    // with six records.
    mode->loadData(
        {{"rating-table",
          eng::VariantMap{
              {"12", 30}, {"x", 5}, {"3abc", -4}, {"2", eng::VariantVector{}}, {"1", "7"}}}});
    EXPECT_EQ(mode->ratingOf(12), 20);
    EXPECT_EQ(mode->ratingOf(0), 5);
    EXPECT_EQ(mode->ratingOf(3), 0);
    EXPECT_EQ(mode->ratingOf(2), 10) << "a container reads as the middle rating";
    EXPECT_EQ(mode->ratingOf(1), 7);

    // A map with integer keys is accepted as well, and a null rating reads as 10. The size of 2
    // shows that the five ratings loaded before are gone.
    mode->loadData({{"rating-table", eng::VariantIntMap{{4, 25}, {5, eng::Variant()}}}});
    EXPECT_EQ(mode->getRatingTable().size(), 2u);
    EXPECT_EQ(mode->ratingOf(4), 20);
    EXPECT_EQ(mode->ratingOf(5), 10);

    // A list is no rating table. It leaves the table empty instead of keeping the old one.
    mode->loadData({{"rating-table", eng::VariantVector{1, 2}}});
    EXPECT_TRUE(mode->getRatingTable().empty());
}

TEST_F(QuizDataFlashcardsTest, RatingsSurviveSaveAndAreClearedWithTheProgress) {
    for (int i = 0; i < 10; ++i) rateCurrent(i % 2 ? 8 : -5);
    eng::VariantMap saved;
    mode->saveData(saved);
    const eng::VariantMap& table = saved["rating-table"].asVariantMap();
    // Equal sizes together with the match of each key below mean that no card was lost or added in
    // the saved map.
    EXPECT_EQ(table.size(), mode->getRatingTable().size());
    for (const auto& [key, rating] : table)
        EXPECT_EQ(mode->ratingOf(std::stoi(key)), rating.asInt());

    eng::Ptr<QuizDataFlashcards> reloaded =
        QuizDataFlashcards::create("Test", "TestFlashcards", database);
    reloaded->loadData(saved);
    EXPECT_EQ(reloaded->getRatingTable(), mode->getRatingTable());
    reloaded->clearProgress();
    EXPECT_TRUE(reloaded->getRatingTable().empty());
}

TEST_F(QuizDataFlashcardsTest, WellKnownCardsComeUpLessOften) {
    // Cards 1 to 3 are known (rating 0, weight 1), cards 4 to 6 are not (rating 20).
    mode->avoidSet.set_max_size(0);
    mode->loadData(
        {{"rating-table",
          eng::VariantMap{{"1", 0}, {"2", 0}, {"3", 0}, {"4", 20}, {"5", 20}, {"6", 20}}}});
    int unknownShown = 0;
    const int rounds = 600;
    // A rating of 0 leaves the table unchanged, so the weights stay the same for all 600 draws.
    for (int i = 0; i < rounds; ++i) unknownShown += rateCurrent(0) >= 4 ? 1 : 0;
    // The limit is 540 of 600. The three known cards weigh 3 together, so the unknown ones must
    // weigh more than 27 together, or 9 each, for the expected share to pass 90 percent.
    EXPECT_GT(unknownShown, rounds * 9 / 10);
}

}  // namespace
