#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ptr.h"
#include "services/IntValue.h"

class QuizData;

// The player's record: the hint bulbs, the two counters that pace full-screen advertisements,
// and the quiz modes, created by name on first use, restored from storage and kept for the run.
class Player : private IntValueChangeListener {
  public:
    static constexpr int kMaxHints = 99999997;
    static constexpr int kStartingHints = 30;
    static constexpr int kMaxInterstitialCounter = 1000;
    static constexpr int kMaxGlobalCounter = 100;
    // The settings store's keys of the two counters.
    static constexpr const char* kGlobalCounterKey = "global-counter";
    static constexpr const char* kInterstitialCounterKey = "interstitial-counter";

    static Player* player();
    // Releases the bulbs and every mode (at exit; tests use it to simulate a restart).
    static void destroyInstance();

    // The mode of that name, created and loaded from storage on first use; null (and nothing
    // kept, so a later call tries again) when it cannot be created.
    QuizData* quizModeWithName(const std::string& name);
    void loadAllModes();
    // The continent's modes in catalogue order, leaving out those that cannot be created.
    std::vector<eng::Ptr<QuizData>> quizModesInGroup(const std::string& group);
    // The continent's experience points: the best progress of its modes that count for it.
    int getGroupProgress(const std::string& group);
    void clearGroupProgress(const std::string& group);
    void clearAllProgress();

    // Adds the bulbs of the reward videos the host reports as finished (each counted once),
    // saturating at kMaxHints however many there are.
    void creditVideoRewards();
    // Credits finished reward videos, writes every created mode and the bulbs to storage, and
    // the counters to the settings store (not flushed here). False when the file write failed.
    bool savePlayerData();

    [[nodiscard]] IntValue* getHints() const { return hints_.get(); }
    [[nodiscard]] int getInterstitialCounter() const { return interstitialCounter_; }
    void setInterstitialCounter(int n);
    // A new countdown from the remote delay with its variance, at least the minimum start value.
    void resetInterstitialCounter();
    [[nodiscard]] int getGlobalCounter() const { return globalCounter_; }
    void setGlobalCounter(int n);

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

  private:
    Player();
    ~Player() override;
    // Bulbs that change hands are saved at the end of the frame.
    void onValueChanged(int newValue) override;
    void loadHints();
    void loadCounters();

    eng::Ptr<IntValue> hints_;
    int interstitialCounter_ = 0;
    int globalCounter_ = 0;
    std::map<std::string, eng::Ptr<QuizData>> quizModes_;
};
