/*
 * Runs the progress of one quiz mode: it generates questions, counts right answers and lives, and
 * saves and restores that state. nextQuestion rates and counts the active question, then has a new
 * one generated; generateNextQuestion picks fields and entries, installs the question and records
 * its entries in avoidSet, which later draws receive. Changes during play request a save, while
 * initialising, resetProgress and loading do not. Loading rebuilds the question against the
 * current database and settings, then clamps the numbers.
 */
#include "quiz/QuizData.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/storage/SaveRequests.h"
#include "quiz/DataEntry.h"
#include "quiz/DataEntryLists.h"
#include "quiz/QuizDatabase.h"

namespace {

// Upper limit of both progress counters, applied while counting and again after loading.
constexpr int kMaxBestProgress = 9997997;

// A uniformly drawn element, or the empty text for an empty list.
std::string drawField(const std::vector<std::string>& fields) {
    if (fields.empty()) return {};
    return fields[static_cast<std::size_t>(eng::randomInt(0, static_cast<int>(fields.size()) - 1))];
}

// The fields in which the entry has a text (all of them when there is no entry).
std::vector<std::string> fieldsWithText(const std::vector<std::string>& fields,
                                        const DataEntry* entry) {
    // Without an entry there is no text to test, so the full list stays available.
    if (!entry) return fields;
    std::vector<std::string> result;
    for (const std::string& field : fields) {
        if (!entry->valueWithKey(field).empty()) result.push_back(field);
    }
    return result;
}

bool containsField(const std::vector<std::string>& fields, const std::string& field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

}  // namespace

QuizData::QuizData() = default;
QuizData::~QuizData() = default;

// Fails on a null database before changing anything. On success the mode starts with no question,
// no progress and full lives.
bool QuizData::initWithGroupAndName(const std::string& groupName, const std::string& modeName,
                                    QuizDatabase* quizDatabase) {
    if (!quizDatabase) return false;
    group = groupName;
    name = modeName;
    database = quizDatabase;
    resetProgress();
    return true;
}

void QuizData::decLives(int n) {
    // Stops at zero: losing 2 lives with 1 left gives 0.
    lives_ = std::max(lives_ - n, 0);
    eng::SaveRequests::instance().request();
}

void QuizData::setResetOnStart(bool reset) {
    resetOnStart_ = reset;
    eng::SaveRequests::instance().request();
}

// Progress and the active question stay, so play resumes where it ended with full lives. Clearing
// the flag keeps startNewQuiz from wiping that progress in an untimed mode.
void QuizData::continueQuiz() {
    resetOnStart_ = false;
    lives_ = maxLives;
    eng::SaveRequests::instance().request();
}

// resetProgress0 runs while the old question and counters are still in place. The best progress is
// left alone here; clearProgress zeroes it. Callers that need the reset stored must request the
// save themselves.
void QuizData::resetProgress() {
    resetProgress0();
    activeQuestion_ = nullptr;
    progress_ = 0;
    resetOnStart_ = false;
    lives_ = maxLives;
}

void QuizData::startNewQuiz() {
    // An untimed mode without the flag keeps its earlier progress and question; a timed one starts
    // from zero each time.
    if (resetOnStart_ || timed) {
        resetOnStart_ = false;
        resetProgress();
        eng::SaveRequests::instance().request();
    }
}

void QuizData::clearProgress() {
    resetProgress();
    bestProgress_ = 0;
    eng::SaveRequests::instance().request();
}

Question* QuizData::nextQuestion(int rating, bool /*flag*/) {
    // With no active question there is nothing to rate or count, so the first question leaves the
    // progress unchanged.
    if (!activeQuestion_) return generateQuestion(true);
    // Rating must come before generation, which replaces the active question.
    rateQuestion(activeQuestion_.get(), rating);
    if (progress_ < kMaxBestProgress) ++progress_;
    // Keeps progress_ from exceeding bestProgress_: with both at 4, the next call makes both 5.
    bestProgress_ = std::max(bestProgress_, progress_);
    return generateQuestion(false);
}

Question* QuizData::currentQuestion() {
    if (activeQuestion_) return activeQuestion_.get();
    // The 0 is not used as a rating, since nextQuestion returns from its first branch when no
    // question is active.
    return nextQuestion(0, false);
}

void QuizData::rateQuestion(Question* /*question*/, int /*rating*/) {}

void QuizData::chooseFields(DataEntry* entry, std::string& answerField,
                            std::string& questionField) const {
    std::vector<std::string> answers = fieldsWithText(answerFields, entry);
    std::vector<std::string> questions = fieldsWithText(questionFields, entry);
    // Draw from the shorter list first so that the other one keeps a different field to offer.
    if (answers.size() <= questions.size()) {
        answerField = drawField(answers);
        std::erase(questions, answerField);
        questionField = drawField(questions);
    } else {
        questionField = drawField(questions);
        std::erase(answers, questionField);
        answerField = drawField(answers);
    }
}

// Returns null when the count is below 1, a field list is empty or too few entries are found.
// These exits come before installQuestion, so the active question and avoidSet stay as they were.
Question* QuizData::generateNextQuestion(int count, DataEntry* entry) {
    if (count < 1 || !database) return nullptr;
    std::string answerField;
    std::string questionField;
    chooseFields(entry, answerField, questionField);
    // An empty draw falls back to the first configured field, whether or not the entry has a text
    // there. If both lists hold only a, the question ends up with a on both sides.
    if (answerField.empty()) {
        if (answerFields.empty()) return nullptr;
        answerField = answerFields.front();
    }
    if (questionField.empty()) {
        if (questionFields.empty()) return nullptr;
        questionField = questionFields.front();
    }

    std::vector<DataEntry*> chosen;
    if (entry) chosen.push_back(entry);
    QuizDatabase::Filter filter;
    // Limits the other entries to the given entry's category. An entry with no category text
    // leaves the filter unset, so the category does not restrict the draw.
    if (entry && !sameCategoryKey.empty()) {
        const std::string category = entry->valueWithKey(sameCategoryKey);
        if (!category.empty()) {
            filter = [key = sameCategoryKey, category](const DataEntry* candidate) {
                return candidate->valueWithKey(key) == category;
            };
        }
    }
    database->fillWithRandomDataEntries(static_cast<std::size_t>(count), avoidSet, "", answerField,
                                        questionField, filter, chosen);
    if (chosen.size() != static_cast<std::size_t>(count)) return nullptr;

    const int selected = eng::randomInt(0, count - 1);
    // The given entry sits at the front until now and moves to the drawn position: with selected 2
    // it trades places with the third entry. Without a given entry, whichever entry stands at that
    // position is the right one.
    if (entry) std::swap(chosen.front(), chosen[static_cast<std::size_t>(selected)]);
    Question* question =
        Question::create(answerField, questionField, static_cast<Question::Type>(questionType));
    question->setFlags(flags);
    question->addDataEntries(chosen);
    question->setSelectedIndex(selected);
    installQuestion(question);
    avoidSet.push(chosen);
    avoidSet.remove_extra_elements();
    // A question finished and the next one asked: what the player has done so far is kept.
    eng::SaveRequests::instance().request();
    return question;
}

void QuizData::installQuestion(Question* question) { activeQuestion_ = question; }

// Guards against a saved question that the catalogue or database has outgrown. If one of 4 saved
// entries has left the database, the size is 3 and the question is refused.
bool QuizData::questionFitsMode(const Question& question) const {
    const int selected = question.getSelectedIndex();
    return selected >= 0 && static_cast<std::size_t>(selected) < question.size() &&
           question.size() == static_cast<std::size_t>(answerCount) &&
           question.getType() == questionType &&
           containsField(answerFields, question.getAnswerField()) &&
           containsField(questionFields, question.getQuestionField());
}

// Covers the keys of the derived modes too. A newly saved key needs a row here, or ownsSavedKey
// will not recognise it.
const eng::SavedShape::KeyKinds& QuizData::savedKeyKinds() {
    using Kind = eng::SavedShape::Kind;
    static const eng::SavedShape::KeyKinds kinds{
        // every mode (QuizData)
        {"reset-on-start", Kind::Flag},
        {"best-progress", Kind::Number},
        {"progress", Kind::Number},
        {"lives", Kind::Number},
        {"avoid-set", Kind::List},
        {"question", Kind::Dictionary},
        // the sequential modes (QuizDataSequence)
        {"seq-counter", Kind::Number},
        {"max-id", Kind::Number},
        {"sequence", Kind::List},
        // the flashcards (QuizDataFlashcards)
        {"rating-table", Kind::Dictionary},
        // the tables (TableData)
        {"sorted-column", Kind::Number},
        {"sort-order", Kind::Number},
        {"scroll-position", Kind::Number},
    };
    return kinds;
}

bool QuizData::ownsSavedKey(const std::string& key) {
    const eng::SavedShape::KeyKinds& kinds = savedKeyKinds();
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](const auto& entry) { return entry.first == key; });
}

void QuizData::saveData(eng::VariantMap& map) const {
    map["reset-on-start"] = resetOnStart_;
    map["best-progress"] = bestProgress_;
    map["progress"] = progress_;
    map["lives"] = lives_;
    // The list and the question are written only when present; loading reads a missing list as
    // empty.
    if (!avoidSet.empty()) map["avoid-set"] = idsToVariantVector(avoidSet.items());
    if (activeQuestion_) {
        eng::VariantMap question;
        activeQuestion_->saveData(question);
        map["question"] = std::move(question);
    }
}

void QuizData::loadData(const eng::VariantMap& map) {
    resetOnStart_ = getBoolFromValueMap(map, "reset-on-start");
    bestProgress_ = getIntFromValueMap(map, "best-progress", 0);
    progress_ = getIntFromValueMap(map, "progress", 0);
    lives_ = getIntFromValueMap(map, "lives", 0);

    avoidSet.clear();
    avoidSet.push(loadDataEntries(database, eng::valueForKey(map, "avoid-set")));
    avoidSet.remove_extra_elements();

    const eng::Variant& savedQuestion = eng::valueForKey(map, "question");
    if (savedQuestion.getType() == eng::Variant::Type::Map) {
        eng::Ptr<Question> question =
            Question::createFromSavedData(savedQuestion.asVariantMap(), database);
        // Set from the mode because the saved dictionary holds no flags.
        question->setFlags(flags);
        if (questionFitsMode(*question)) installQuestion(question.get());
    }
    // Comes last because the limits apply to the values just read.
    clampLoadedProgress();
}

void QuizData::clampLoadedProgress() {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    lives_ = std::clamp(lives_, 0, std::max(maxLives, 0));
    // A mode with lives does not load with none: with a maximum of 3, a saved 0 becomes 3 and a
    // saved 2 stays 2.
    if (maxLives > 0 && lives_ < 1) lives_ = maxLives;
    bestProgress_ = std::clamp(bestProgress_, 0, kMaxBestProgress);
    // Uses the best progress already clamped above: a saved progress of 12 with a best of 10 loads
    // as 10.
    progress_ = std::clamp(progress_, 0, bestProgress_);
}
