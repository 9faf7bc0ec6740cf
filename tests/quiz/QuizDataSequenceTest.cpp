/*
 * Tests the mode that works through a database in passes, taking entries from the front of a
 * stored sequence until it is empty. The ordering type decides whether a pass follows the file, is
 * shuffled, or changes after the first pass. getCycle() tells which pass is running, with 0
 * meaning that none has begun. Further tests load saved sequences into databases that have grown
 * or lost entries, resume converted data from its progress alone, and check the pass counter at
 * its upper limit.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Ptr.h"
#include "quiz/QuizDataSequence.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

class QuizDataSequenceTest : public QuizTestEnvironment {
  protected:
    // A one-answer letters-like mode of the given ordering.
    eng::Ptr<QuizDataSequence> makeMode(QuizDatabase* database, QuizDataSequence::Type type,
                                        unsigned avoid) {
        eng::Ptr<QuizDataSequence> mode =
            QuizDataSequence::create("Test", "TestSequence", database, type);
        mode->answerCount = 1;
        mode->questionType = Question::LettersEasy;
        mode->answerFields = {"name"};
        mode->questionFields = {"picture"};
        mode->avoidSet.set_max_size(avoid);
        return mode;
    }

    // The id each of the next `count` questions is about.
    static std::vector<int> askedIds(QuizData* mode, int count) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            Question* question =
                mode->getActiveQuestion() ? mode->nextQuestion(0) : mode->currentQuestion();
            ids.push_back(question ? question->getSelectedEntry()->getId() : -100);
        }
        return ids;
    }
};

TEST_F(QuizDataSequenceTest, OrderedThenShuffledAsksFileOrderThenAShuffleAvoidingTheLastOnes) {
    QuizDatabase* database = registerDatabase("T", makeRecords(5));
    // The shuffle is random, so a single seed could keep 4 and 5 away from the front by luck.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        eng::seedRandom(seed);
        eng::Ptr<QuizDataSequence> mode =
            makeMode(database, QuizDataSequence::OrderedThenShuffled, 2);
        // The fifth question empties the sequence, but the pass counter stays at 1 until the next
        // question is asked.
        EXPECT_EQ(askedIds(mode.get(), 5), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(mode->getCycle(), 1);
        const std::vector<int> second = askedIds(mode.get(), 5);
        EXPECT_EQ(mode->getCycle(), 2);
        // Five questions that give five different ids mean that each entry came exactly once.
        EXPECT_EQ(std::set<int>(second.begin(), second.end()), (std::set<int>{1, 2, 3, 4, 5}));
        // The last two questions were about 4 and 5: the first two places of the new pass avoid
        // them.
        for (int place = 0; place < 2; ++place) {
            EXPECT_NE(second[static_cast<std::size_t>(place)], 4) << "seed " << seed;
            EXPECT_NE(second[static_cast<std::size_t>(place)], 5) << "seed " << seed;
        }
        // Question numbers run on across passes, so the fifth question of the second pass is
        // number 10.
        EXPECT_EQ(mode->getActiveQuestion()->getQuestionIndex(), 10);
    }
}

TEST_F(QuizDataSequenceTest, EveryKindOfPass) {
    QuizDatabase* database = registerDatabase("T", makeRecords(4));
    eng::Ptr<QuizDataSequence> ordered = makeMode(database, QuizDataSequence::Ordered, 0);
    EXPECT_EQ(askedIds(ordered.get(), 8), (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));

    eng::Ptr<QuizDataSequence> once = makeMode(database, QuizDataSequence::OrderedOnce, 0);
    EXPECT_EQ(askedIds(once.get(), 4), (std::vector<int>{1, 2, 3, 4}));
    // After its single pass this type builds no new sequence. The counter goes to 2 and stays
    // there while 12 more questions, three times the size of the database, are still answered with
    // valid entries.
    const std::vector<int> after = askedIds(once.get(), 12);
    EXPECT_EQ(once->getCycle(), 2);
    EXPECT_TRUE(once->getSequence().empty());
    for (int id : after) EXPECT_TRUE(id >= 1 && id <= 4);

    eng::Ptr<QuizDataSequence> shuffled = makeMode(database, QuizDataSequence::Shuffled, 0);
    const std::vector<int> pass = askedIds(shuffled.get(), 4);
    EXPECT_EQ(std::set<int>(pass.begin(), pass.end()).size(), 4u) << "each entry once per pass";

    // Back to pass 0 with nothing queued, the same state as before the first question.
    shuffled->resetProgress();
    EXPECT_EQ(shuffled->getCycle(), 0);
    EXPECT_TRUE(shuffled->getSequence().empty());
}

TEST_F(QuizDataSequenceTest, EntryThatCannotMakeAQuestionIsUsedUpAnyway) {
    eng::VariantVector records = makeRecords(3);
    records[1].asVariantMap().erase("name");  // id 2 has nothing to offer as an answer
    QuizDatabase* database = registerDatabase("T", records);
    eng::Ptr<QuizDataSequence> mode = makeMode(database, QuizDataSequence::Ordered, 0);
    mode->answerCount = 2;
    mode->questionType = Question::MultipleChoice;
    // The first question takes id 1 out of the sequence, which leaves 2 and 3.
    ASSERT_NE(mode->currentQuestion(), nullptr);
    EXPECT_EQ(mode->getSequence().size(), 2u);
    ASSERT_NE(mode->nextQuestion(0), nullptr)
        << "the fallback field of an entry without name still works";
    // Id 2 has left the sequence, so an entry without a name cannot hold up the pass.
    EXPECT_EQ(mode->getSequence().size(), 1u);
}

TEST_F(QuizDataSequenceTest, SavedPassGetsTheEntriesAddedSinceTheSave) {
    QuizDatabase* ten = registerDatabase("Ten", makeRecords(10));
    eng::Ptr<QuizDataSequence> mode = makeMode(ten, QuizDataSequence::Shuffled, 3);
    const std::vector<int> asked = askedIds(mode.get(), 3);
    eng::VariantMap saved;
    mode->saveData(saved);
    // The highest id known at the time of saving. On loading, ids above it are taken as new, here
    // 11 and 12.
    EXPECT_EQ(saved["max-id"].asInt(), 10);
    EXPECT_EQ(saved["seq-counter"].asInt(), 1);
    // Three of the ten entries have been asked, and the current question is not part of the
    // sequence, so seven remain.
    const std::vector<int> rest = idsOf({mode->getSequence().begin(), mode->getSequence().end()});
    ASSERT_EQ(rest.size(), 7u);

    QuizDatabase* twelve = registerDatabase("Twelve", makeRecords(12));
    eng::Ptr<QuizDataSequence> later = makeMode(twelve, QuizDataSequence::Shuffled, 3);
    later->loadData(saved);
    // In the first pass the new entries go to the end, behind what was left, and the saved order
    // of the rest is kept.
    std::vector<int> expected = rest;
    expected.push_back(11);
    expected.push_back(12);
    EXPECT_EQ(idsOf({later->getSequence().begin(), later->getSequence().end()}), expected);
    ASSERT_NE(later->getActiveQuestion(), nullptr);
    // The question that was open when saving is restored as the active one, not drawn again.
    EXPECT_EQ(later->getActiveQuestion()->getSelectedEntry()->getId(), asked.back());

    // From the second pass on the new entries come first.
    saved["seq-counter"] = 2;
    eng::Ptr<QuizDataSequence> secondPass = makeMode(twelve, QuizDataSequence::Shuffled, 3);
    secondPass->loadData(saved);
    std::vector<int> front = {11, 12};
    front.insert(front.end(), rest.begin(), rest.end());
    EXPECT_EQ(idsOf({secondPass->getSequence().begin(), secondPass->getSequence().end()}), front);
}

TEST_F(QuizDataSequenceTest, SavedIdsThatAreGoneAreSkipped) {
    QuizDatabase* database = registerDatabase("T", makeRecords(6));
    eng::Ptr<QuizDataSequence> mode = makeMode(database, QuizDataSequence::Ordered, 0);
    // Id 40 is not among the six records and "x" is no id. Both drop out without disturbing the
    // order of the others.
    mode->loadData(
        {{"seq-counter", 1}, {"max-id", 6}, {"sequence", eng::VariantVector{5, 40, 2, "x", 3}}});
    EXPECT_EQ(idsOf({mode->getSequence().begin(), mode->getSequence().end()}),
              (std::vector<int>{5, 2, 3}));
    // The saved 5 is ignored because of the counter, even though the id exists.
    mode->loadData({{"seq-counter", 0}, {"sequence", eng::VariantVector{5}}});
    EXPECT_TRUE(mode->getSequence().empty())
        << "pass 0 has not begun: the first question starts one";
}

TEST_F(QuizDataSequenceTest, ConvertedDataResumesThePassAfterItsProgress) {
    QuizDatabase* database = registerDatabase("T", makeRecords(8));
    eng::Ptr<QuizDataSequence> mode = makeMode(database, QuizDataSequence::OrderedThenShuffled, 3);
    // A counter of -1 marks converted data. Its sequence is not used, and the rest of the pass is
    // worked out from the progress: 4 of 8 entries are done, so 5 to 8 are left.
    mode->loadData({{"seq-counter", -1},
                    {"progress", 4},
                    {"best-progress", 4},
                    {"sequence", eng::VariantVector{1}}});
    EXPECT_EQ(mode->getCycle(), 1);
    EXPECT_EQ(askedIds(mode.get(), 4), (std::vector<int>{5, 6, 7, 8}));

    eng::Ptr<QuizDataSequence> done = makeMode(database, QuizDataSequence::OrderedThenShuffled, 3);
    // Progress equal to the number of entries means the first pass is complete, so the mode stands
    // at pass 2 with nothing left over.
    done->loadData({{"seq-counter", -1}, {"progress", 8}, {"best-progress", 8}});
    EXPECT_EQ(done->getCycle(), 2);
    EXPECT_TRUE(done->getSequence().empty());

    eng::Ptr<QuizDataSequence> shuffled = makeMode(database, QuizDataSequence::Shuffled, 3);
    shuffled->loadData({{"seq-counter", -1}, {"progress", 2}, {"best-progress", 3}});
    // For a shuffled pass the progress does not tell which two entries were asked, so only the
    // number left is checked: 8 - 2 = 6. The best progress of 3 plays no part.
    EXPECT_EQ(shuffled->getSequence().size(), 6u);
}

TEST_F(QuizDataSequenceTest, PassCounterNeverOverflows) {
    QuizDatabase* database = registerDatabase("T", makeRecords(2));
    eng::Ptr<QuizDataSequence> mode = makeMode(database, QuizDataSequence::Ordered, 0);
    // The counter starts at the largest int with no sequence saved. Three questions over two
    // entries need more than one pass, and each new pass must leave the counter where it is.
    // Wrapping round would make it negative, and a saved -1 already has the meaning of converted
    // data.
    mode->loadData({{"seq-counter", 2147483647}, {"max-id", 2}});
    askedIds(mode.get(), 3);
    EXPECT_EQ(mode->getCycle(), 2147483647);
}

}  // namespace
