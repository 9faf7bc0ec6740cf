/*
 * Keeps a queue of the entries still to be asked and refills it when it runs dry. generateQuestion
 * takes the front entry; on an empty queue it first lets startPass raise the pass number and pick
 * file or shuffled order by sequence type. An OrderedOnce mode past its first pass names no entry
 * any more. saveData and loadData carry the pass number, the remaining entries and the largest id,
 * so a half-finished pass goes on after loading.
 */
#include "quiz/QuizDataSequence.h"

#include <algorithm>
#include <climits>

#include "quiz/DataEntryLists.h"
#include "quiz/QuizDatabase.h"

namespace {

// The pass number that tells an ordered-once mode that its one ordered pass is over.
constexpr int kPassesOver = 2;

}  // namespace

QuizDataSequence* QuizDataSequence::create(const std::string& group, const std::string& name,
                                           QuizDatabase* database, Type type) {
    return eng::createAutoreleased(new QuizDataSequence(), [&](QuizDataSequence* mode) {
        return mode->init(group, name, database, type);
    });
}

bool QuizDataSequence::init(const std::string& groupName, const std::string& modeName,
                            QuizDatabase* quizDatabase, Type type) {
    sequenceType_ = type;
    return initWithGroupAndName(groupName, modeName, quizDatabase);
}

void QuizDataSequence::resetProgress0() {
    // Zero with an empty queue means "not started": the next question runs startPass, which makes
    // this pass 1.
    cycle_ = 0;
    sequence_.clear();
}

void QuizDataSequence::fillSequence(bool shuffled) {
    // The avoid set keeps recently asked entries out of the opening places, so the end of one pass
    // is not repeated at the start of the next.
    const std::vector<DataEntry*> entries =
        shuffled ? database->getAllShuffledDataEntriesWithAvoidSet(avoidSet)
                 : database->getAllDataEntries();
    sequence_.assign(entries.begin(), entries.end());
}

void QuizDataSequence::startPass() {
    // Stops at INT_MAX, because signed overflow would be undefined.
    if (cycle_ < INT_MAX) ++cycle_;
    switch (sequenceType_) {
        case OrderedOnce:
            if (cycle_ == 1) {
                fillSequence(false);
            } else {
                // The queue stays empty, so startPass runs again for each later question; pinning
                // the number keeps it at 2.
                cycle_ = kPassesOver;
            }
            break;
        case OrderedThenShuffled:
            fillSequence(cycle_ != 1);
            break;
        case Shuffled:
            fillSequence(true);
            break;
        case Ordered:
            fillSequence(false);
            break;
    }
}

Question* QuizDataSequence::generateQuestion(bool /*first*/) {
    if (sequence_.empty()) startPass();
    Question* question = nullptr;
    if (!sequence_.empty() && (cycle_ < kPassesOver || sequenceType_ != OrderedOnce)) {
        // The entry is used up even when no question can be made about it.
        DataEntry* entry = sequence_.front();
        sequence_.pop_front();
        question = generateNextQuestion(answerCount, entry);
    } else {
        question = generateNextQuestion(answerCount, nullptr);
    }
    if (question) question->setQuestionIndex(getProgress() + 1);
    return question;
}

void QuizDataSequence::saveData(eng::VariantMap& map) const {
    QuizData::saveData(map);
    map["seq-counter"] = cycle_;
    map["max-id"] = database->getMaxId();
    map["sequence"] =
        idsToVariantVector(std::vector<DataEntry*>(sequence_.begin(), sequence_.end()));
}

void QuizDataSequence::resumeConvertedPass() {
    // Data converted from the earlier version only knows how far the first pass got.
    const std::size_t asked = static_cast<std::size_t>(std::max(getProgress(), 0));
    // With the queue left empty, the next question starts a further pass. Going on from here also
    // means asked < size, which keeps the erase below within range.
    if (asked >= database->size()) {
        cycle_ = kPassesOver;
        return;
    }
    cycle_ = 1;
    fillSequence(sequenceType_ == Shuffled);
    // With 50 entries and 12 asked, the first 12 are dropped and 38 remain.
    sequence_.erase(sequence_.begin(), sequence_.begin() + static_cast<std::ptrdiff_t>(asked));
}

void QuizDataSequence::loadData(const eng::VariantMap& map) {
    QuizData::loadData(map);
    sequence_.clear();
    cycle_ = getIntFromValueMap(map, "seq-counter", 0);
    if (cycle_ < 0) {
        resumeConvertedPass();
        return;
    }
    // No pass had begun, so the first question will fill the queue from the current database, new
    // entries included.
    if (cycle_ == 0) return;
    const std::vector<DataEntry*> saved =
        loadDataEntries(database, eng::valueForKey(map, "sequence"));
    sequence_.assign(saved.begin(), saved.end());
    const std::vector<DataEntry*> added =
        database->getDataEntriesWithLargerIds(getIntFromValueMap(map, "max-id", -1));
    // During the first pass new entries wait at the end; in later passes they come up next.
    if (cycle_ < kPassesOver) {
        sequence_.insert(sequence_.end(), added.begin(), added.end());
    } else {
        sequence_.insert(sequence_.begin(), added.begin(), added.end());
    }
}
