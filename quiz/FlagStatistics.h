#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Variant.h"
#include "engine/storage/CorruptCopy.h"
#include "engine/storage/RewrittenFile.h"
#include "quiz/MemoryModel.h"
#include "quiz/ReviewLog.h"

// What the game has learnt about the player and each flag, kept offline in a file of its own in
// the writable folder (flag-statistics.plist, beside the progress file and never mixed into it):
// how often the flag was asked and answered right, when it was last asked, the wrong answers the
// player chose for it most often, the memory state of the review path's memory model, the log of
// the latest reviews and the model's parameters fitted to it.
// Written atomically like the progress; a file that cannot be read is kept as a copy before the
// next save replaces it.
class FlagStatistics {
  public:
    // How the player answered a question about a flag.
    enum class Outcome {
        Right,          // right at once
        RightWithHelp,  // right after a hint, or only after a long time
        Wrong,
    };

    struct Record {
        int asked = 0;
        int right = 0;
        // Seconds since the epoch; 0 when never asked.
        double lastAsked = 0;
        // The country ids chosen instead of this one, with how often.
        std::map<int, int> confusions;
        MemoryState memory;
        // When the memory state last changed (seconds since the epoch).
        double lastReview = 0;
        // Whether the latest answer was right: a flag just missed is not known, however fresh.
        bool lastRight = false;
        // The days with a right answer (counted once a day), and the latest of them: one right
        // answer, perhaps a lucky guess, does not make a flag known.
        int rightDays = 0;
        int lastRightDay = 0;
    };

    static constexpr const char* kFileName = "flag-statistics.plist";
    static constexpr int kFileVersion = 1;
    // The days with a right answer a flag needs to count as known.
    static constexpr int kKnownRightDays = 2;
    // The model is fitted to the log once it holds this many answers a day or more apart, and
    // fitted again once the answers since the last fit reach a tenth of those (at least this
    // many), so that opening a session stays quick.
    static constexpr std::size_t kMinFitItems = 30;
    // The confusions kept per flag: the most frequent ones.
    static constexpr std::size_t kMaxConfusions = 5;
    static constexpr double kSecondsPerDay = 86400;

    // The wall clock in seconds since the epoch, as the records use it; tests set their own.
    [[nodiscard]] static double now();
    static void setClock(std::function<double()> clock);

    // The instance; the first call reads the file.
    static FlagStatistics* getInstance();
    // Forgets what was loaded (tests, restarts); unsaved records are lost.
    static void destroyInstance();

    // Records one answer about `countryId`; `chosenId` is the country picked instead (wrong
    // answers of choice questions), or 0. `now` in seconds since the epoch.
    void recordAnswer(int countryId, Outcome outcome, int chosenId, double now);
    // A flashcard self-rating: known moves the memory like a right answer, unknown like a wrong
    // one.
    void recordRating(int countryId, bool known, double now);

    // The record of a flag; null when it was never asked.
    [[nodiscard]] const Record* recordOf(int countryId) const;
    [[nodiscard]] const std::map<int, Record>& records() const { return records_; }
    // The chance that the player recalls the flag at `now` (0 for a flag never asked).
    [[nodiscard]] double recallChance(int countryId, double now) const;
    // Known at `now`: answered right the last time, right on at least kKnownRightDays days, and
    // still recalled with at least `target` chance a day later.
    [[nodiscard]] bool isKnown(int countryId, double now, double target) const;
    // The confused flags of `countryId`, most frequent first.
    [[nodiscard]] std::vector<int> confusionsOf(int countryId) const;

    // Writes the file; false (with a line on stderr) when it could not be written.
    bool save();
    [[nodiscard]] bool isDirty() const { return dirty_; }
    [[nodiscard]] const MemoryModel& model() const { return model_; }
    [[nodiscard]] const ReviewLog& reviewLog() const { return log_; }

    // Fitting the memory model to the review log, once it holds enough new answers: the first
    // fit starts from the defaults, later ones from the last fitted parameters. When the fit is
    // done every flag whose whole history is in the log follows the fitted model again.
    enum class FitStart {
        NotDue,   // too few new answers (or a fit is running already: see isFitting)
        Done,     // a small fit, done at once: the model changed
        Running,  // a larger one runs on a worker thread; collectFit hands its result over
    };
    // Meant for when a review session opens: the defaults (or the last fit) hold until the
    // result of a fit on the worker thread is collected.
    FitStart startFit();
    // Takes over the result of the fit on the worker thread once it is done (with `wait`, waits
    // for it); true when the model changed. Answers recorded meanwhile count towards the next fit.
    bool collectFit(bool wait = false);
    [[nodiscard]] bool isFitting() const { return fit_ != nullptr; }
    // startFit and, if it runs on the worker thread, waiting for it: true when the model changed.
    bool fitModel();
    // A log grown by at most 1/kSmallGrowth since the last fit is fitted again by a few small
    // steps from it.
    static constexpr std::size_t kSmallGrowth = 4;
    // Fits of at most this many items times steps are done at once (about 10 ms of a desktop
    // processor); larger ones go to the worker thread.
    static constexpr std::size_t kInlineFitWork = 20000;

    // The file's map form, and back (for the file and for tests).
    [[nodiscard]] eng::VariantMap toMap() const;
    void loadFromMap(const eng::VariantMap& map);

    FlagStatistics(const FlagStatistics&) = delete;
    FlagStatistics& operator=(const FlagStatistics&) = delete;
    ~FlagStatistics();

  private:
    // A fit on the worker thread. The thread reads only its own copy of the histories; the
    // weights come back through the future, and `stop` ends it early when the statistics go.
    struct RunningFit {
        std::atomic<bool> stop{false};
        std::future<MemoryModel::Weights> result;
        std::size_t items = 0;
        int answersAtStart = 0;
    };

    FlagStatistics();
    void stopFit();
    void applyFit(const MemoryModel::Weights& weights, std::size_t items, int answersAtStart);
    void load();
    void review(int countryId, Record& record, Recall recall, double now);
    void addConfusion(Record& record, int chosenId);
    [[nodiscard]] static std::string path();

    std::map<int, Record> records_;
    MemoryModel model_;
    ReviewLog log_;
    // The log's items the model was last fitted to (0: the defaults), and the answers since.
    std::size_t fittedItems_ = 0;
    int answersSinceFit_ = 0;
    std::unique_ptr<RunningFit> fit_;
    bool dirty_ = false;
    // Keys of the file this version does not know, written back as they were.
    eng::VariantMap unknownKeys_;
    eng::RewrittenFile file_;
    eng::CorruptFileKeeper unreadableFile_{"FlagStatistics", "the flag statistics"};
};
