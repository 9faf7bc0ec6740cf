#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"
#include "engine/core/Variant.h"
#include "engine/storage/SavedShape.h"
#include "quiz/AvoidSet.h"
#include "quiz/Question.h"

class DataEntry;
class QuizDatabase;

// The base of every quiz mode ("AfricaEasy", "EuropeTime", ...): its settings (set once by the
// factory), its progress in the current game, its best progress ever, the lives left and the
// question in progress, all of which survive a restart through saveData / loadData. Variants
// decide which entry each question is about; the shared routine `generateNextQuestion` builds it.
class QuizData : public eng::Object {
  public:
    ~QuizData() override;

    // False when there is no database; otherwise a fresh game.
    bool initWithGroupAndName(const std::string& group, const std::string& name,
                              QuizDatabase* database);

    // --- settings (set by the factory) ---
    QuizDatabase* database = nullptr;
    AvoidSet avoidSet{0};
    int interstitialInterval = 0;   // questions between two full-screen ads; 0 for none
    bool useGlobalCounter = false;  // each question counts down the player's global ad counter
    int interstitialWeight = 0;     // how much a right answer counts down the interstitial counter
    float timeLimit = 0;            // seconds of a timed game; 0 for none
    float timePenalty = 5.0f;       // seconds charged for a wrong answer in a timed game
    int answerCount = 1;            // entries per question
    bool countsForExperience = false;
    std::string group;
    std::string name;
    int maxLives = 0;  // 0 for a mode without lives
    bool timed = false;
    bool showQuestionNumber = true;
    int questionType = Question::None;
    int flags = 0;
    std::string numberPrefix;
    std::vector<std::string> answerFields;
    std::vector<std::string> questionFields;
    std::string
        sameCategoryKey;       // when set, the other answers share this field with the asked entry
    int completionTarget = 0;  // 0 or less: the mode cannot be completed
    int experienceToOpen = 0;
    std::string icon;
    std::string title;
    std::string subtitle;

    // --- progress ---
    [[nodiscard]] int getProgress() const { return progress_; }
    [[nodiscard]] int getBestProgress() const { return bestProgress_; }
    [[nodiscard]] int getLives() const { return lives_; }
    void decLives(int n);
    // Lives per game; the game in progress gets all of them.
    void setMaxLives(int lives) {
        maxLives = lives;
        lives_ = lives;
    }
    [[nodiscard]] bool getResetOnStart() const { return resetOnStart_; }
    // The quiz screen marks a lost game, so that the next start begins a new one.
    void setResetOnStart(bool reset);

    [[nodiscard]] bool isCompletable() const { return completionTarget > 0; }
    [[nodiscard]] bool getCompletionFlag() const {
        return isCompletable() && bestProgress_ >= completionTarget;
    }
    // Whether the quiz screen shows the completion screen once the target is reached.
    [[nodiscard]] bool getShowCompletionLayerFlag() const { return isCompletable() && !timed; }

    // The result screen's continue offer: the lives come back and the game goes on.
    void continueQuiz();
    // A new game: no current question, progress 0, full lives.
    void resetProgress();
    // Called when the quiz screen opens: a lost or timed game starts afresh, others go on.
    void startNewQuiz();
    // A new game and the best progress forgotten (the progress resets of the settings).
    void clearProgress();

    // After a right answer: rates the current question, counts the progress and makes the next
    // question (the first one when there is none). `flag` has no effect.
    Question* nextQuestion(int rating, bool flag = false);
    // The question being asked, made on first use.
    Question* currentQuestion();
    [[nodiscard]] Question* getActiveQuestion() const { return activeQuestion_.get(); }

    // Makes and installs a question of `count` entries about `entry` (any entry when null); null
    // when the database cannot supply one.
    Question* generateNextQuestion(int count, DataEntry* entry);

    virtual void loadData(const eng::VariantMap& map);
    virtual void saveData(eng::VariantMap& map) const;
    // Every key any mode's saveData may write (some only sometimes: "avoid-set", "question",
    // "scroll-position"), with the kind it holds: the one list that the check of the saved file
    // and the merge of a mode's saved dictionary read. A key saveData gains is added here.
    static const eng::SavedShape::KeyKinds& savedKeyKinds();
    // Whether `key` is one of those: the mode's fresh dictionary decides it (absent: removed);
    // any other key in a mode's saved dictionary is kept as it was.
    static bool ownsSavedKey(const std::string& key);

  protected:
    QuizData();

    // Makes the next question; `first` is true when there was no current question.
    virtual Question* generateQuestion(bool first) = 0;
    // A hook for the variants' own state when a new game starts.
    virtual void resetProgress0() {}
    virtual void rateQuestion(Question* question, int rating);

    // Whether a loaded question still fits this mode's settings and database.
    [[nodiscard]] bool questionFitsMode(const Question& question) const;

  private:
    void chooseFields(DataEntry* entry, std::string& answerField, std::string& questionField) const;
    void installQuestion(Question* question);
    void clampLoadedProgress();

    eng::Ptr<Question> activeQuestion_;
    int progress_ = 0;
    int bestProgress_ = 0;
    int lives_ = 0;
    bool resetOnStart_ = false;
};
