/*
 * Builds and configures the quiz mode for each kind of question and keeps the table that ties a
 * kind to its saved number, its builder and its menu and result settings. A caller finds a row by
 * type or by saved number, then calls the row's createMode, which creates the model and sets its
 * answer count and advertisement pace. The builders have internal linkage, so other files reach
 * them only through the table. A builder returns null as soon as its model cannot be created.
 */
#include "quiz/QuestionKinds.h"

#include <string>

#include "quiz/QuizDataFlashcards.h"
#include "quiz/QuizDataRandom.h"
#include "quiz/QuizDataSequence.h"
#include "quiz/QuizModeCatalogue.h"
#include "quiz/QuizModeFactory.h"
#include "quiz/TableData.h"

namespace {

// A string, not a literal: assigning a literal here makes GCC 12 warn falsely (-Wrestrict) in
// Release.
const std::string kNumberPrefix = "#";

constexpr int kDefaultQuestionSize = 6;
constexpr float kTimedGameSeconds = 60.0f;
constexpr int kVideoMinProgress = 5;
constexpr int kVideoMinProgressSequential = 2;
// The table kind shows no questions; its saved number stays clear of the others.
constexpr int kSavedTableType = 100;

// What the two choice kinds share once their variant exists: lives or the clock, the ad pace.
QuizData* configureChoiceMode(QuizData* mode, const QuizModeInitData& row,
                              const ModeBuildSettings& settings, int interstitialInterval) {
    if (!mode) return nullptr;
    mode->numberPrefix = kNumberPrefix;
    mode->useGlobalCounter = false;
    if (row.timed) {
        // A timed game takes 0 in place of the caller's interval, and its lives and bulb flags are
        // left as they were.
        mode->interstitialInterval = 0;
        mode->timeLimit = kTimedGameSeconds;
    } else {
        mode->setMaxLives(settings.lives);
        mode->interstitialInterval = interstitialInterval;
        // Added with |= so that flags set during creation survive.
        mode->flags |= QuizModeFlags::kContinueForBulbs | QuizModeFlags::kShowBulbs;
    }
    return mode;
}

QuizData* createMultipleChoiceMode(const QuizModeInitData& row, QuizDatabase* database,
                                   const ModeBuildSettings& settings) {
    QuizData* mode =
        QuizDataSequence::create(row.group, row.name, database, QuizDataSequence::Shuffled);
    if (!mode) return nullptr;
    // A saved question is restored only if it holds exactly answerCount entries, so changing this
    // number discards questions in progress.
    mode->answerCount = 4;
    mode->interstitialWeight = 1;
    return configureChoiceMode(mode, row, settings, 20);
}

QuizData* createSequentialChoiceMode(const QuizModeInitData& row, QuizDatabase* database,
                                     const ModeBuildSettings& settings) {
    QuizData* mode = QuizDataRandom::create(row.group, row.name, database);
    if (!mode) return nullptr;
    // The row may choose its own size from 1 to 20; the default is 6.
    mode->answerCount =
        QuizModeFactory::intParameterInRange(row, "question-size", kDefaultQuestionSize, 1, 20);
    // The weight grows with the size by integer division: 6 entries give 3, 7 also give 3, and a
    // single entry gives 0.
    mode->interstitialWeight = mode->answerCount / 2;
    return configureChoiceMode(mode, row, settings, 5);
}

// Shared by both letters kinds, which differ only in the order passed to the sequence. Unlike the
// choice kinds, it sets neither lives nor a time limit, even for a timed row.
QuizData* createLettersMode(const QuizModeInitData& row, QuizDatabase* database,
                            const ModeBuildSettings& settings, QuizDataSequence::Type order) {
    QuizData* mode = QuizDataSequence::create(row.group, row.name, database, order);
    if (!mode) return nullptr;
    mode->answerCount = 1;
    mode->interstitialInterval = 20;
    // Letters modes use the global counter unless the remote configuration mixes the two; the
    // choice and flashcard modes turn it off in either case.
    mode->useGlobalCounter = !settings.hybridInterstitials;
    mode->interstitialWeight = 2;
    mode->flags |= QuizModeFlags::kShowBulbs;
    return mode;
}

QuizData* createLettersEasyMode(const QuizModeInitData& row, QuizDatabase* database,
                                const ModeBuildSettings& settings) {
    return createLettersMode(row, database, settings, QuizDataSequence::OrderedThenShuffled);
}

QuizData* createLettersHardMode(const QuizModeInitData& row, QuizDatabase* database,
                                const ModeBuildSettings& settings) {
    return createLettersMode(row, database, settings, QuizDataSequence::Shuffled);
}

// The build settings are unused because flashcards have no lives here and a fixed advertisement
// pace. The parameter stays so that the signature matches createMode.
QuizData* createFlashcardMode(const QuizModeInitData& row, QuizDatabase* database,
                              const ModeBuildSettings&) {
    QuizData* mode = QuizDataFlashcards::create(row.group, row.name, database);
    if (!mode) return nullptr;
    mode->answerCount = 1;
    mode->numberPrefix = kNumberPrefix;
    mode->interstitialInterval = 20;
    mode->useGlobalCounter = false;
    mode->interstitialWeight = 1;
    return mode;
}

// Only the answer count is set after creation; the advertisement fields keep the values the model
// came with.
QuizData* createTableMode(const QuizModeInitData& row, QuizDatabase* database,
                          const ModeBuildSettings&) {
    QuizData* mode =
        TableData::create(row.group, row.name, database,
                          QuizModeFactory::getStringFromMap(row.parameters, "sorted-data", ""));
    if (!mode) return nullptr;
    mode->answerCount = 1;
    return mode;
}

using enum Question::Type;
using enum ProgressText;

}  // namespace

const std::vector<QuestionKind>& questionKinds() {
    // Built on the first call and constant afterwards, so pointers to its rows stay valid until
    // the program exits.
    static const std::vector<QuestionKind> kinds = {
        {MultipleChoice, 1, &createMultipleChoiceMode, ProgressAndBest, kVideoMinProgress, true},
        {LettersEasy, 2, &createLettersEasyMode, OutOfTarget, kVideoMinProgress, true},
        {LettersHard, 3, &createLettersHardMode, OutOfTarget, kVideoMinProgress, true},
        {Flashcard, 4, &createFlashcardMode, OutOfTarget, kVideoMinProgress, true},
        {SequentialChoice, 5, &createSequentialChoiceMode, ProgressAndBest,
         kVideoMinProgressSequential, true},
        {Table, kSavedTableType, &createTableMode, OutOfTarget, kVideoMinProgress, false},
    };
    return kinds;
}

// Takes a plain int so that a number from the catalogue can be looked up before it is known to be
// a kind.
const QuestionKind* findQuestionKind(int type) {
    for (const QuestionKind& kind : questionKinds()) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

// The two numberings must not be mixed: 100 finds the table row here, while 6 finds nothing.
const QuestionKind* findQuestionKindBySavedNumber(int number) {
    for (const QuestionKind& kind : questionKinds()) {
        if (kind.savedNumber == number) return &kind;
    }
    return nullptr;
}
