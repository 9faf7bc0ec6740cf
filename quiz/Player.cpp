/*
 * Keeps the player's hints, quiz modes and two counters in step with two stores: hints and modes
 * sit under "player-data" in Storage, the counters in the key-value store. A mode is created when
 * first asked for, overlaid with its saved progress and kept in quizModes_. A change of the hints
 * requests a save, and savePlayerData writes both stores from what is in memory.
 */
#include "quiz/Player.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveRequests.h"
#include "quiz/DataEntryLists.h"
#include "quiz/QuizData.h"
#include "quiz/QuizModeFactory.h"
#include "quiz/Storage.h"
#include "services/PlatformHelper.h"
#include "services/RemoteConfig.h"

namespace {

Player* g_player = nullptr;

constexpr int kDefaultGlobalCounter = 10;
// Below 0 so that a missing entry fails the range check in loadCounters and a new value is drawn.
constexpr int kUnsetInterstitialCounter = -1;

// The "quiz-modes" dictionary of the stored player data, or null when it is not a dictionary.
const eng::VariantMap* storedModes() {
    // The result points into the stored data itself, so it must be used before that data changes.
    const eng::Variant& playerData = Storage::getInstance()->objectForKey("player-data");
    if (playerData.getType() != eng::Variant::Type::Map) return nullptr;
    const eng::Variant& modes = eng::valueForKey(playerData.asVariantMap(), "quiz-modes");
    return modes.getType() == eng::Variant::Type::Map ? &modes.asVariantMap() : nullptr;
}

}  // namespace

Player* Player::player() {
    if (!g_player) g_player = new Player();
    return g_player;
}

void Player::destroyInstance() {
    delete g_player;
    g_player = nullptr;
}

Player::Player() : hints_(IntValue::create(0)) {
    loadHints();
    loadCounters();
    // Listening starts only after loading, so that setting the loaded hints does not request a
    // save.
    hints_->addListener(this);
}

Player::~Player() { hints_->removeListener(this); }

void Player::onValueChanged(int /*newValue*/) { eng::SaveRequests::instance().request(); }

// Stored data that is neither null nor a dictionary leaves the hints at the 0 they were created
// with, without the starting gift.
void Player::loadHints() {
    hints_->setLimits(0, kMaxHints);
    const eng::Variant& playerData = Storage::getInstance()->objectForKey("player-data");
    if (playerData.isNull()) {
        hints_->setValue(kStartingHints);  // the starting gift of a first launch
    } else if (playerData.getType() == eng::Variant::Type::Map) {
        hints_->setValue(getIntFromValueMap(playerData.asVariantMap(), "hints", 0));
    }
}

void Player::loadCounters() {
    const eng::KeyValueStore& store = eng::KeyValueStore::instance();
    setGlobalCounter(store.getIntegerForKey(kGlobalCounterKey, kDefaultGlobalCounter));
    const int counter = store.getIntegerForKey(kInterstitialCounterKey, kUnsetInterstitialCounter);
    if (counter < 0 || counter > kMaxInterstitialCounter) {
        resetInterstitialCounter();
    } else {
        // The configured minimum also applies to a counter saved earlier: a stored 2 with a
        // minimum of 5 becomes 5. The setter then keeps it within kMaxInterstitialCounter.
        interstitialCounter_ =
            std::max(counter, RemoteConfig::getGlobalInterstitialMinimumInitValue());
        setInterstitialCounter(interstitialCounter_);
    }
}

void Player::setInterstitialCounter(int n) {
    interstitialCounter_ = std::clamp(n, 0, kMaxInterstitialCounter);
}

void Player::setGlobalCounter(int n) { globalCounter_ = std::clamp(n, 0, kMaxGlobalCounter); }

void Player::resetInterstitialCounter() {
    int delay = RemoteConfig::getGlobalInterstitialDelay();
    const int variance = RemoteConfig::getGlobalInterstitialDelayVariance();
    if (variance > 0) delay += eng::randomInt(-variance, variance);
    // The minimum applies after the random shift: delay 5 with a draw of -2 gives 3, which a
    // minimum of 4 lifts to 4.
    setInterstitialCounter(std::max(delay, RemoteConfig::getGlobalInterstitialMinimumInitValue()));
}

QuizData* Player::quizModeWithName(const std::string& name) {
    auto it = quizModes_.find(name);
    if (it != quizModes_.end()) return it->second.get();
    QuizData* mode = QuizModeFactory::getInstance()->createQuizModeWithName(name);
    // A name the factory does not know is not remembered, so the next call asks the factory again.
    if (!mode) return nullptr;
    if (const eng::VariantMap* modes = storedModes()) {
        const eng::Variant& saved = eng::valueForKey(*modes, name);
        if (saved.getType() == eng::Variant::Type::Map) {
            QuizModeFactory::getInstance()->loadQuizData(mode, saved.asVariantMap());
        }
    }
    quizModes_.emplace(name, mode);
    return mode;
}

void Player::loadAllModes() {
    for (const std::string& name : QuizModeFactory::getInstance()->quizModeNamesInGroup(""))
        quizModeWithName(name);
}

std::vector<eng::Ptr<QuizData>> Player::quizModesInGroup(const std::string& group) {
    std::vector<eng::Ptr<QuizData>> modes;
    for (const std::string& name : QuizModeFactory::getInstance()->quizModeNamesInGroup(group)) {
        if (QuizData* mode = quizModeWithName(name)) modes.emplace_back(mode);
    }
    return modes;
}

// Loads the group's modes as a side effect. The sum is kept in 64 bits and capped: two modes of
// 1,500,000,000 points give 2,147,483,647 instead of overflowing.
int Player::getGroupProgress(const std::string& group) {
    long long points = 0;
    for (const eng::Ptr<QuizData>& mode : quizModesInGroup(group)) {
        if (mode->countsForExperience) points += mode->getBestProgress();
    }
    return static_cast<int>(std::min<long long>(points, INT32_MAX));
}

void Player::clearGroupProgress(const std::string& group) {
    for (const eng::Ptr<QuizData>& mode : quizModesInGroup(group)) mode->clearProgress();
    savePlayerData();
}

void Player::clearAllProgress() {
    // savePlayerData rewrites only the modes in quizModes_, so a mode left unloaded would keep its
    // stored progress.
    loadAllModes();
    for (auto& [name, mode] : quizModes_) mode->clearProgress();
    savePlayerData();
}

void Player::creditVideoRewards() {
    const int rewards = PlatformHelper::claimVideoAdReward();
    if (rewards > 0) {
        // Multiplied in 64 bits and capped at kMaxHints before narrowing, so a large prize cannot
        // wrap into a negative number.
        const long long prize =
            static_cast<long long>(rewards) * RemoteConfig::getRewardedVideoPrize();
        hints_->addValue(static_cast<int>(std::min<long long>(prize, kMaxHints)));
    }
}

bool Player::savePlayerData() {
    // Credited before the hints are read below, so that a claimed reward is part of this save.
    creditVideoRewards();

    eng::Variant& playerData = Storage::getInstance()->objectForKey("player-data");
    eng::VariantMap& data = playerData.asVariantMap();  // becomes a dictionary when it was not
    data["hints"] = hints_->getValue();
    eng::VariantMap& modes = data["quiz-modes"].asVariantMap();
    // Modes not loaded in this session keep their stored entries untouched.
    for (const auto& [name, mode] : quizModes_) {
        eng::VariantMap saved;
        QuizModeFactory::getInstance()->saveQuizData(mode.get(), saved);
        // Keys the game does not write (a later version's) are kept from what was loaded; the
        // mode's own keys are what it wrote now, so one it left out this time is gone.
        eng::Variant& stored = modes[name];
        if (stored.getType() == eng::Variant::Type::Map) {
            for (auto& [key, value] : stored.asVariantMap()) {
                // Moving the value out is fine because the stored dictionary is replaced just
                // below; emplace leaves a key that was just written as it is.
                if (!QuizData::ownsSavedKey(key)) saved.emplace(key, std::move(value));
            }
        }
        stored = std::move(saved);
    }
    const bool written = Storage::getInstance()->save();

    // The counters are stored even when the Storage save failed; the returned result speaks for
    // Storage alone.
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setIntegerForKey(kGlobalCounterKey, globalCounter_);
    store.setIntegerForKey(kInterstitialCounterKey, interstitialCounter_);
    return written;
}
