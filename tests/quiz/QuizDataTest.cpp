/*
 * Checks how one quiz mode lives through a game: making and advancing questions, counting progress
 * and lives, starting over or going on, saving and loading. The fixture registers a database of 20
 * records and builds modes over it by hand, so a test controls the settings it depends on. State
 * tests move a mode with currentQuestion and nextQuestion, which also fill the avoid set, while
 * the field, placement and category tests call generateNextQuestion directly with a chosen size
 * and entry. Loading is fed both hand-written maps and a map that a mode saved itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Ptr.h"
#include "quiz/QuizData.h"
#include "quiz/QuizDataRandom.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

// gtest builds a new fixture object for each test, so the pointer is set again every time. A test
// that needs other records registers a second database and assigns it to the mode's database
// field.
class QuizDataTest : public QuizTestEnvironment {
  protected:
    // gtest calls only this override, so the base class set-up would not run without the explicit
    // call.
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        database = registerDatabase("T", makeRecords(20));
    }

    // A multiple-choice-like mode over the test database.
    eng::Ptr<QuizData> makeMode(int answers, int lives, unsigned avoid = 0) {
        eng::Ptr<QuizData> mode = QuizDataRandom::create("Test", "TestRandom", database);
        mode->answerCount = answers;
        mode->questionType = Question::MultipleChoice;
        // One field on each side leaves no choice: the picture is asked and the name is the
        // answer, unless a test widens the lists.
        mode->answerFields = {"name"};
        mode->questionFields = {"picture"};
        mode->setMaxLives(lives);
        mode->avoidSet.set_max_size(avoid);
        return mode;
    }
    QuizDatabase* database = nullptr;
};

TEST_F(QuizDataTest, CreationNeedsADatabase) {
    EXPECT_EQ(QuizDataRandom::create("Test", "TestRandom", nullptr), nullptr);
}

TEST_F(QuizDataTest, LoadClampsLivesAndProgress) {
    struct Case {
        int maxLives;
        eng::VariantMap saved;
        int lives, progress, best;
    };
    // Saved lives outside 1 to the maximum load as the maximum, so 0, 7 and -2 all become 3; with
    // a maximum of 0 the saved 2 becomes 0. Progress is held between 0 and the best progress: 12
    // with a best of 10 loads as 10, and -4 as 0. The best itself is capped at 9997997. Numbers
    // may come as text or as reals: "6" reads as 6, and 8.7 is cut to 8.
    const Case cases[] = {
        {3, {{"lives", 0}}, 3, 0, 0},
        {3, {{"lives", 7}}, 3, 0, 0},
        {3, {{"lives", -2}}, 3, 0, 0},
        {3, {{"lives", 2}, {"progress", 5}, {"best-progress", 9}}, 2, 5, 9},
        {0, {{"lives", 2}}, 0, 0, 0},
        {3, {{"progress", 12}, {"best-progress", 10}}, 3, 10, 10},
        {3, {{"progress", -4}, {"best-progress", 10000000}}, 3, 0, 9997997},
        {3, {{"progress", "6"}, {"best-progress", 8.7}}, 3, 6, 8},
    };
    for (const Case& c : cases) {
        // A new mode for each case keeps the values of one load from reaching the next.
        eng::Ptr<QuizData> mode = makeMode(4, c.maxLives);
        mode->loadData(c.saved);
        EXPECT_EQ(mode->getLives(), c.lives);
        EXPECT_EQ(mode->getProgress(), c.progress);
        EXPECT_EQ(mode->getBestProgress(), c.best);
    }
}

TEST_F(QuizDataTest, ProgressCountsRightAnswersAndBestProgressFollows) {
    eng::Ptr<QuizData> mode = makeMode(4, 3);
    // The first call makes question 1 without counting progress; later calls return the same
    // object until nextQuestion replaces it.
    Question* first = mode->currentQuestion();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mode->currentQuestion(), first) << "the current question stays until the next";
    EXPECT_EQ(first->getQuestionIndex(), 1);
    EXPECT_EQ(mode->getProgress(), 0);
    // Each step adds one to the progress, and the question index runs one ahead of it: after three
    // steps the progress is 3 and the current question is number 4.
    for (int i = 0; i < 3; ++i) ASSERT_NE(mode->nextQuestion(0), nullptr);
    EXPECT_EQ(mode->getProgress(), 3);
    EXPECT_EQ(mode->getBestProgress(), 3);
    EXPECT_EQ(mode->currentQuestion()->getQuestionIndex(), 4);

    // Lives stop at zero: 3 - 2 leaves 1, and taking 5 more gives 0 rather than -4.
    mode->decLives(2);
    mode->decLives(5);
    EXPECT_EQ(mode->getLives(), 0);
    // With the reset flag set, a new quiz drops the progress and the active question and refills
    // the lives, but the best progress survives. Only clearProgress below wipes the best as well.
    mode->setResetOnStart(true);
    mode->startNewQuiz();
    EXPECT_EQ(mode->getProgress(), 0);
    EXPECT_EQ(mode->getBestProgress(), 3);
    EXPECT_EQ(mode->getLives(), 3);
    EXPECT_EQ(mode->getActiveQuestion(), nullptr);
    mode->nextQuestion(0);
    mode->clearProgress();
    EXPECT_EQ(mode->getBestProgress(), 0);
}

TEST_F(QuizDataTest, ContinueAndStartNewQuiz) {
    eng::Ptr<QuizData> mode = makeMode(4, 3);
    mode->currentQuestion();
    mode->nextQuestion(0);
    mode->decLives(3);
    mode->setResetOnStart(true);
    // Continuing a lost game refills the lives and takes back the reset flag. That is why the
    // startNewQuiz after it keeps the progress of 1.
    mode->continueQuiz();
    EXPECT_EQ(mode->getLives(), 3);
    EXPECT_FALSE(mode->getResetOnStart());
    mode->startNewQuiz();
    EXPECT_EQ(mode->getProgress(), 1) << "a game that was not lost goes on";

    // The reset flag is still off here, so the timed setting alone causes the reset.
    mode->timed = true;
    mode->startNewQuiz();
    EXPECT_EQ(mode->getProgress(), 0) << "a timed game always starts afresh";
    EXPECT_EQ(mode->getActiveQuestion(), nullptr);
}

TEST_F(QuizDataTest, CompletionFlags) {
    eng::Ptr<QuizData> mode = makeMode(4, 3);
    EXPECT_FALSE(mode->isCompletable());
    // A mode becomes completable through its target. With a target of 2 the flag is off at
    // progress 1 and on at progress 2.
    mode->completionTarget = 2;
    mode->currentQuestion();
    mode->nextQuestion(0);
    EXPECT_FALSE(mode->getCompletionFlag());
    mode->nextQuestion(0);
    EXPECT_TRUE(mode->getCompletionFlag());
    EXPECT_TRUE(mode->getShowCompletionLayerFlag());
    // Timed play suppresses the completion layer although the target has been reached.
    mode->timed = true;
    EXPECT_FALSE(mode->getShowCompletionLayerFlag());
}

TEST_F(QuizDataTest, AvoidSetKeepsTheLastQuestionsOut) {
    // Four answers and an avoid limit of 12 over 20 entries: the entries of the last three
    // questions never come back in the next one.
    eng::Ptr<QuizData> mode = makeMode(4, 3, 12);
    std::vector<std::set<const DataEntry*>> recent;
    // Makes the first question, whose four entries are already in the avoid set when the loop
    // starts. They are not put into recent, so the loop compares only questions made by
    // nextQuestion.
    mode->currentQuestion();
    for (int round = 0; round < 200; ++round) {
        Question* question = mode->nextQuestion(0);
        ASSERT_NE(question, nullptr);
        std::set<const DataEntry*> shown;
        for (const auto& [entry, parameter] : question->getEntries()) shown.insert(entry);
        ASSERT_EQ(shown.size(), 4u);
        for (const auto& earlier : recent) {
            for (const DataEntry* entry : shown)
                EXPECT_EQ(earlier.count(entry), 0u) << "round " << round;
        }
        recent.push_back(shown);
        // Three questions of four entries fill the limit of 12. The entries of a fourth, older
        // question have been pushed out and may come back, so it has to leave the window too.
        if (recent.size() > 3) recent.erase(recent.begin());
        // In round 0 two questions have been made, giving 4 * 2 = 8 entries; round 1 gives 12, and
        // from then on the limit holds the size at 12.
        EXPECT_EQ(mode->avoidSet.size(),
                  std::min<std::size_t>(12, 4u * static_cast<std::size_t>(round + 2)));
    }
}

TEST_F(QuizDataTest, FieldChoiceFallsBackAndNeverAsksWhatItOffers) {
    eng::Ptr<QuizData> mode = makeMode(4, 3);
    eng::VariantMap record = {{"id", 100}, {"name", "Pictureless"}};
    // The lambda is called on the spot to add one record without a picture to six ordinary ones.
    // The added id 100 lies clear of the ids makeRecords gives.
    QuizDatabase* withGap = registerDatabase("Gap", [&] {
        eng::VariantVector records = makeRecords(6);
        records.emplace_back(record);
        return records;
    }());
    mode->database = withGap;
    // The picture is the only question field on offer and entry 100 lacks it, yet a question is
    // still made with that field. A size of 1 means no other entries are needed.
    Question* question = mode->generateNextQuestion(1, withGap->getDataEntryWithId(100));
    ASSERT_NE(question, nullptr) << "the question field falls back to the first one";
    EXPECT_EQ(question->getQuestionField(), "picture");
    EXPECT_EQ(question->getSelectedEntry()->getId(), 100);

    mode->database = database;
    // Both fields are now allowed on both sides, so a careless draw could ask for the name and
    // offer names as answers. The two chosen fields must differ in each round, and over 100 rounds
    // both must turn up as the question.
    mode->answerFields = {"name", "picture"};
    mode->questionFields = {"name", "picture"};
    std::set<std::string> asked;
    for (int round = 0; round < 100; ++round) {
        Question* q = mode->generateNextQuestion(4, nullptr);
        ASSERT_NE(q, nullptr);
        EXPECT_NE(q->getAnswerField(), q->getQuestionField());
        asked.insert(q->getQuestionField());
        EXPECT_EQ(q->size(), 4u);
        EXPECT_GE(q->getSelectedIndex(), 0);
        EXPECT_LT(q->getSelectedIndex(), 4);
    }
    EXPECT_EQ(asked, (std::set<std::string>{"name", "picture"}));

    // With no answer field to choose from, the result is null, so callers must check it.
    mode->answerFields.clear();
    EXPECT_EQ(mode->generateNextQuestion(4, nullptr), nullptr);
    EXPECT_EQ(mode->generateNextQuestion(0, nullptr), nullptr);
}

TEST_F(QuizDataTest, GivenEntryStandsAtTheSelectedIndex) {
    eng::Ptr<QuizData> mode = makeMode(4, 3);
    std::set<int> places;
    for (int round = 0; round < 100; ++round) {
        DataEntry* entry = database->getDataEntryWithId(7);
        Question* question = mode->generateNextQuestion(4, entry);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->getSelectedEntry(), entry);
        places.insert(question->getSelectedIndex());
    }
    // If the four places are equally likely, 100 rounds miss a given one with a chance of 0.75 to
    // the power 100, about 3 in 10 million million, so this does not fail by bad luck.
    EXPECT_EQ(places.size(), 4u);
}

TEST_F(QuizDataTest, SameCategoryKeepsTheOtherAnswersInTheEntrysCategory) {
    eng::VariantVector records = makeRecords(12);
    for (eng::Variant& record : records) {
        // The map is edited in place through the reference, and this has to happen before the
        // records are registered as a database.
        eng::VariantMap& map = record.asVariantMap();
        map["region"] = map["id"].asInt() <= 6 ? "north" : "south";
    }
    QuizDatabase* regions = registerDatabase("Regions", records);
    eng::Ptr<QuizData> mode = makeMode(3, 3);
    mode->database = regions;
    mode->sameCategoryKey = "region";
    for (int round = 0; round < 50; ++round) {
        // Entry 9 is in the south, which holds ids 7 to 12. Five others remain for the two free
        // places, so the category can be kept without running short.
        Question* question = mode->generateNextQuestion(3, regions->getDataEntryWithId(9));
        ASSERT_NE(question, nullptr);
        for (const auto& [entry, parameter] : question->getEntries())
            EXPECT_EQ(entry->valueWithKey("region"), "south");
    }
}

TEST_F(QuizDataTest, LoadedQuestionIsKeptOnlyWhenItFitsTheMode) {
    eng::Ptr<QuizData> mode = makeMode(4, 3);
    // A saved question that suits the mode: four entries for four answers, an index within 0 to 3,
    // and a type and fields the mode uses. Each case below replaces one value of it, so a
    // rejection can be traced to that value.
    const eng::VariantMap fitting = {{"entries", eng::VariantVector{1, 2, 3, 4}},
                                     {"selected-index", 2},
                                     {"type", 1},
                                     {"answer-field", "name"},
                                     {"question-field", "picture"},
                                     {"question-index", 5}};
    struct Case {
        const char* what;
        const char* key;
        eng::Variant value;
        bool kept;
    };
    const Case cases[] = {
        {"fits", "question-index", 5, true},
        {"six entries for four answers", "entries", eng::VariantVector{1, 2, 3, 4, 5, 6}, false},
        {"an entry gone from the database", "entries", eng::VariantVector{1, 2, 3, 99}, false},
        {"selected index past the end", "selected-index", 4, false},
        {"negative selected index", "selected-index", -1, false},
        {"another type", "type", 2, false},
        {"unknown type", "type", 77, false},
        {"answer field not offered", "answer-field", "capital", false},
        {"question field not asked", "question-field", "name", false},
    };
    for (const Case& c : cases) {
        eng::VariantMap question = fitting;
        question[c.key] = c.value;
        // The mode is shared by the cases, and the first one leaves a kept question behind.
        // Without a fresh start that question could be mistaken for the result of the next load.
        mode->resetProgress();
        mode->loadData({{"question", question}});
        EXPECT_EQ(mode->getActiveQuestion() != nullptr, c.kept) << c.what;
    }
    // The saved map carries no flags, so the loaded question must take them from the mode, while
    // its index of 5 comes from the map.
    mode->flags = 0x18;
    mode->loadData({{"question", fitting}});
    ASSERT_NE(mode->getActiveQuestion(), nullptr);
    EXPECT_EQ(mode->getActiveQuestion()->getFlags(), 0x18);
    EXPECT_EQ(mode->getActiveQuestion()->getQuestionIndex(), 5);
}

TEST_F(QuizDataTest, SaveWritesTheAvoidSetAndQuestionOnlyWhenThere) {
    eng::Ptr<QuizData> mode = makeMode(4, 3, 6);
    eng::VariantMap empty;
    mode->saveData(empty);
    // The keys are left out altogether, not written with empty values. count is used because
    // operator[] would insert them.
    EXPECT_EQ(empty.count("avoid-set"), 0u);
    EXPECT_EQ(empty.count("question"), 0u);
    EXPECT_EQ(empty["lives"].asInt(), 3);
    EXPECT_FALSE(empty["reset-on-start"].asBool());

    mode->currentQuestion();
    mode->nextQuestion(0);
    eng::VariantMap saved;
    mode->saveData(saved);
    // Two questions of four entries make 8, and the limit of 6 keeps the last six.
    EXPECT_EQ(saved["avoid-set"].asVariantVector().size(), 6u);
    eng::Ptr<QuizData> reloaded = makeMode(4, 3, 6);
    reloaded->loadData(saved);
    eng::VariantMap again;
    reloaded->saveData(again);
    // Saving, loading and saving again must give an equal map. The second mode has the same
    // settings and database, since the loaded question would otherwise be dropped.
    EXPECT_EQ(again, saved);
}

}  // namespace
