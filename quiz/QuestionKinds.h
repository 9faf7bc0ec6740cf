#pragma once

#include <vector>

#include "quiz/Question.h"

class QuizData;
class QuizDatabase;
struct QuizModeInitData;

// How the main menu sums up the progress of a mode under its button.
enum class ProgressText {
    OutOfTarget,      // "12/44": right answers of the mode's target
    ProgressAndBest,  // "Progress 3" over "Best 12"; a timed mode shows only its best
};

// What the factory works out once for every row before the kind builds its mode.
struct ModeBuildSettings {
    int lives = 0;                     // the row's lives per game, within their range
    bool hybridInterstitials = false;  // the remote configuration mixes the two ad counters
};

// Everything that differs between the kinds of question, one row per kind. The catalogue, the
// factory, saved questions, the main menu and the result screen read it; the views live in
// play/QuestionViews.cpp and the script runner asks a view for its answers. A new kind is its
// model, its view and one row here.
struct QuestionKind {
    Question::Type type;
    // What a saved question holds for the kind: stored files keep these numbers.
    int savedNumber;
    // The configured mode of a catalogue row of this kind (autoreleased), or null.
    QuizData* (*createMode)(const QuizModeInitData& row, QuizDatabase* database,
                            const ModeBuildSettings& settings);
    ProgressText progressText;
    // The result screen offers a video for bulbs from this progress on.
    int videoMinProgress;
    // False for a kind with a screen of its own instead of the quiz screen (the table).
    bool playedOnQuizScreen;
};

// Every kind, in the order of the enum.
const std::vector<QuestionKind>& questionKinds();

// The row of `type`, or null for `None` and values that are no kind.
const QuestionKind* findQuestionKind(int type);
// The row saved as `number`, or null when no kind is saved so.
const QuestionKind* findQuestionKindBySavedNumber(int number);
