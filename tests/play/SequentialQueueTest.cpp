/*
 * Checks how sequential_queue::build turns the parameters stored on a question into the order of
 * asking. Zero means not queued yet, a positive number is a saved place and -1 means found. The
 * queue is asked from its back, and build writes the places back to the question as 1 upwards from
 * the front, so a second build repeats the order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ptr.h"
#include "engine/core/Random.h"
#include "play/SequentialQueue.h"
#include "quiz/DataEntry.h"
#include "quiz/Question.h"

namespace {

class SequentialQueueTest : public testing::Test {
  protected:
    // Ids equal indexes in entries_, so expected queues can be written as plain numbers.
    SequentialQueueTest() {
        for (int id = 0; id < 6; ++id) {
            eng::VariantMap record;
            record["id"] = id;
            entries_.push_back(std::make_unique<DataEntry>(record));
        }
    }

    // A question over the six entries with the given parameters.
    eng::Ptr<Question> makeQuestion(const std::vector<int>& parameters) {
        eng::Ptr<Question> question =
            Question::create("picture", "name", Question::SequentialChoice);
        // Takes at most six parameters, one for each entry from the first. The question gets raw
        // pointers; the fixture owns the entries and outlives it.
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            question->addDataEntry(entries_[i].get(), parameters[i]);
        }
        return question;
    }

    // Lists ids from front to back, the reverse of the order of asking.
    static std::vector<int> idsOf(const std::deque<DataEntry*>& queue) {
        std::vector<int> ids;
        for (const DataEntry* entry : queue) ids.push_back(entry->getId());
        return ids;
    }
    static std::vector<int> parametersOf(const Question& question) {
        std::vector<int> parameters;
        for (const auto& pair : question.getEntries()) parameters.push_back(pair.second);
        return parameters;
    }

    // Declared before entries_, so it is destroyed after them.
    eng::AutoreleasePool pool_;
    std::vector<std::unique_ptr<DataEntry>> entries_;
};

// The seeds are fixed, so the result is repeatable. With a fair shuffle, a given entry would miss
// first place in 60 tries with a chance of (5/6)^60, about 0.00002.
TEST_F(SequentialQueueTest, AFreshQuestionQueuesEveryEntryInRandomOrder) {
    std::set<int> askedFirst;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        eng::seedRandom(seed);
        eng::Ptr<Question> question = makeQuestion({0, 0, 0, 0, 0, 0});
        const std::deque<DataEntry*> queue = sequential_queue::build(*question);
        ASSERT_EQ(queue.size(), 6u);
        std::vector<int> ids = idsOf(queue);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        // Order numbers 1…6 from the front; the back, asked first, has the highest.
        for (int position = 0; position < 6; ++position) {
            EXPECT_EQ(question->getDataParameterWithDataEntry(queue[position]), position + 1);
        }
        askedFirst.insert(queue.back()->getId());
    }
    EXPECT_EQ(askedFirst.size(), 6u);  // any entry may come first
}

TEST_F(SequentialQueueTest, ARestoredQuestionKeepsItsSavedOrderAfterNewEntries) {
    // Entries 0 and 3 found; 1, 4, 5 queued with saved numbers; 2 not queued yet.
    eng::Ptr<Question> question = makeQuestion({-1, 3, 0, -1, 1, 2});
    // Saved numbers 1, 2 and 3 belong to ids 4, 5 and 1, which keep that order. The new id 2 goes
    // in front, to be asked last, and the places become 1 for id 2, 2 for id 4, 3 for id 5 and 4
    // for id 1.
    const std::deque<DataEntry*> queue = sequential_queue::build(*question);
    EXPECT_EQ(idsOf(queue), (std::vector<int>{2, 4, 5, 1}));  // entry 1 is asked first
    EXPECT_EQ(parametersOf(*question), (std::vector<int>{-1, 4, 1, -1, 2, 3}));

    // Building again from the renumbered parameters gives the same order.
    EXPECT_EQ(idsOf(sequential_queue::build(*question)), (std::vector<int>{2, 4, 5, 1}));
}

TEST_F(SequentialQueueTest, AQuestionWithEveryEntryFoundQueuesNothing) {
    eng::Ptr<Question> question = makeQuestion({-1, -1, -1, -1, -1, -1});
    EXPECT_TRUE(sequential_queue::build(*question).empty());
    // Found entries keep their -1; renumbering them would bring them back into the queue.
    EXPECT_EQ(parametersOf(*question), (std::vector<int>(6, -1)));
}

}  // namespace
