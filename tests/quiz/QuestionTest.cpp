/*
 * Tests a question as a list of entries, each paired with an integer parameter, plus its fields,
 * type, selected index and number. One group of tests writes a question to a map and reads it back
 * through createFromSavedData, with the fixture's ten-record database turning saved ids into
 * entries again. The others feed in damaged maps, or read and set parameters by index and by
 * entry. Bad input is expected to give defaults such as 0, -1, None or null.
 */
#include <gtest/gtest.h>

#include "engine/core/Ptr.h"
#include "quiz/Question.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

class QuestionTest : public QuizTestEnvironment {
  protected:
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        database = registerDatabase("T", makeRecords(10));
    }
    eng::Ptr<Question> load(const eng::VariantMap& map) {
        return Question::createFromSavedData(map, database);
    }
    QuizDatabase* database = nullptr;
};

TEST_F(QuestionTest, SavesAndLoadsEveryField) {
    eng::Ptr<Question> question = Question::create("name", "picture", Question::SequentialChoice);
    question->addDataEntries({database->getDataEntryWithId(4), database->getDataEntryWithId(9)});
    // Entries added without a parameter get 0, so the saved parameters are 0, 0 and 7, in step
    // with the ids 4, 9 and 2.
    question->addDataEntry(database->getDataEntryWithId(2), 7);
    question->setSelectedIndex(2);
    question->setQuestionIndex(13);
    eng::VariantMap saved;
    question->saveData(saved);
    EXPECT_EQ(saved["entries"], eng::Variant(eng::VariantVector{4, 9, 2}));
    EXPECT_EQ(saved["parameters"], eng::Variant(eng::VariantVector{0, 0, 7}));
    EXPECT_EQ(saved["type"].asInt(), 5);

    eng::Ptr<Question> loaded = load(saved);
    EXPECT_EQ(loaded->getAnswerField(), "name");
    EXPECT_EQ(loaded->getQuestionField(), "picture");
    EXPECT_EQ(loaded->getSelectedIndex(), 2);
    EXPECT_EQ(loaded->getQuestionIndex(), 13);
    EXPECT_EQ(loaded->getType(), Question::SequentialChoice);
    EXPECT_EQ(loaded->getEntries(), question->getEntries());
}

TEST_F(QuestionTest, TypeNumbersRoundTripAndUnknownOnesBecomeNone) {
    struct Case {
        int type, saved;
    };
    // The saved numbers are a file format of their own: Table is stored as 100, and types outside
    // the enumeration, like 42 and -1, are stored as 0.
    const Case cases[] = {{Question::None, 0},
                          {Question::MultipleChoice, 1},
                          {Question::LettersEasy, 2},
                          {Question::LettersHard, 3},
                          {Question::Flashcard, 4},
                          {Question::SequentialChoice, 5},
                          {Question::Table, 100},
                          {42, 0},
                          {-1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Question::typeToSavedNumber(c.type), c.saved) << c.type;
        const int back = Question::typeFromSavedNumber(c.saved);
        // Unknown types do not survive the round trip. 42 is saved as 0 and comes back as None.
        EXPECT_EQ(back, c.saved == 0 ? Question::None : c.type);
    }
    EXPECT_EQ(Question::typeFromSavedNumber(6), Question::None) << "6 is not a saved number";
    // The number may also be given as text, and a map without a type loads as None.
    EXPECT_EQ(load({{"type", "100"}})->getType(), Question::Table);
    EXPECT_EQ(load({})->getType(), Question::None);
}

TEST_F(QuestionTest, FewerParametersThanEntriesAreFilledWithZeroAndMissingIdsAreDropped) {
    eng::Ptr<Question> loaded =
        load({{"entries", eng::VariantVector{4, 9, 2}}, {"parameters", eng::VariantVector{1, 0}}});
    ASSERT_EQ(loaded->size(), 3u);
    EXPECT_EQ(loaded->getDataParameterWithIndex(0), 1);
    EXPECT_EQ(loaded->getDataParameterWithIndex(2), 0);

    // No record has id 77, so that entry drops out and the one with id 2 moves up to index 1.
    eng::Ptr<Question> shorter =
        load({{"entries", eng::VariantVector{4, 77, 2}},
              {"parameters", eng::VariantVector{eng::VariantVector{}, 3, 5}}});
    ASSERT_EQ(shorter->size(), 2u);
    EXPECT_EQ(shorter->getDataParameterWithIndex(0), 0) << "a container reads as 0";
    EXPECT_EQ(shorter->dataWithIndex(1)->getId(), 2);

    // Values of the wrong kind count as absent: text is not split into ids, and a list is not
    // taken as a field name.
    eng::Ptr<Question> wrongKinds =
        load({{"entries", "4,9"}, {"parameters", 3}, {"answer-field", eng::VariantVector{}}});
    EXPECT_EQ(wrongKinds->size(), 0u);
    EXPECT_EQ(wrongKinds->getAnswerField(), "");
}

TEST_F(QuestionTest, ParametersByIndexAndByEntry) {
    eng::Ptr<Question> question = Question::create("name", "picture", Question::SequentialChoice);
    DataEntry* twice = database->getDataEntryWithId(3);
    // The same entry stands at index 0 and index 2, so that access by entry and access by index
    // can give different results.
    question->addDataEntries({twice, database->getDataEntryWithId(5), twice});
    // Setting by entry writes to each pair holding that entry, here indexes 0 and 2. Setting by
    // index changes one pair only, and reading by entry returns the first match, so it still gives
    // 4 after index 2 becomes 9.
    question->setDataParameterWithDataEntry(twice, 4);
    EXPECT_EQ(question->getDataParameterWithIndex(0), 4);
    EXPECT_EQ(question->getDataParameterWithIndex(2), 4);
    question->setDataParameterWithIndex(2, 9);
    EXPECT_EQ(question->getDataParameterWithDataEntry(twice), 4) << "the first pair";
    EXPECT_EQ(question->getDataParameterWithDataEntry(database->getDataEntryWithId(8)), -1);

    // The question has three pairs, so 3 is the first index past the end. Reads there give null or
    // -1 and writes are ignored.
    for (int outside : {-1, 3, 1000}) {
        EXPECT_EQ(question->dataWithIndex(outside), nullptr);
        EXPECT_EQ(question->getDataParameterWithIndex(outside), -1);
        question->setDataParameterWithIndex(outside, 1);
    }
    EXPECT_EQ(question->getDataParameterWithIndex(1), 0);
    for (Question::Type viewless : {Question::None, Question::Table}) {
        eng::Ptr<Question> kind = Question::create("name", "picture", viewless);
        EXPECT_EQ(kind->createQuestionLayer(nullptr), nullptr) << viewless;
    }
}

}  // namespace
