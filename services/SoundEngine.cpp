/*
 * Puts two independent switches, one for effects and one for music, in front of a single
 * `AudioPlayer`. Requests made while a switch is off are either dropped, as with played effects,
 * or remembered, as with preloads and the current music. Switching on replays what was remembered,
 * so the flags here must stay in step with what the player was last told.
 */
#include "services/SoundEngine.h"

#include <utility>

#include "services/EngineAudioPlayer.h"
#include "services/PlatformHelper.h"

namespace {

// A plain pointer rather than a static owner, so that the application object can release the
// sound engine in its destructor whenever that runs, even while the program exits.
SoundEngine* g_instance = nullptr;

}  // namespace

SoundEngine* SoundEngine::getInstance() {
    if (!g_instance) g_instance = new SoundEngine(std::make_unique<EngineAudioPlayer>());
    return g_instance;
}

// `end()` goes through the player that the instance owns, so it has to come before the delete. A
// later `getInstance()` builds a new engine with both switches off.
void SoundEngine::destroyInstance() {
    if (!g_instance) return;
    g_instance->player_->end();
    delete g_instance;
    g_instance = nullptr;
}

SoundEngine* SoundEngine::resetInstance(std::unique_ptr<AudioPlayer> player) {
    delete g_instance;
    g_instance = new SoundEngine(std::move(player));
    return g_instance;
}

SoundEngine::SoundEngine(std::unique_ptr<AudioPlayer> player) : player_(std::move(player)) {
    PlatformHelper::configureAudio();
}

SoundEngine::~SoundEngine() = default;

void SoundEngine::enableSound(bool on) {
    // This comes before the early return so that the host hears the setting even when the switch
    // does not change.
    PlatformHelper::enableAdsSound(on);
    if (on == soundEnabled_) return;
    soundEnabled_ = on;
    if (!on) {
        player_->setEffectsVolume(0);
        return;
    }
    player_->setEffectsVolume(kEffectsVolume);
    // The exchange empties the list before the loop, so a file waits for one switch-on only. A
    // file queued twice is requested twice.
    for (const std::string& file : std::exchange(pendingEffects_, {})) player_->preloadEffect(file);
    // This works only after `soundEnabled_` is set, because `resumeAllEffects()` returns at once
    // while sound is off.
    resumeAllEffects();
}

void SoundEngine::enableMusic(bool on) {
    if (on == musicEnabled_) return;
    musicEnabled_ = on;
    if (!on) {
        player_->setMusicVolume(0);
        // With no music chosen there is nothing to pause, and `musicPaused_` stays false so that
        // switching on does not resume a track that never started.
        if (!musicFile_.empty()) {
            player_->pauseMusic();
            musicPaused_ = true;
        }
        return;
    }
    player_->setMusicVolume(kMusicVolume);
    for (const std::string& file : std::exchange(pendingMusic_, {})) player_->preloadMusic(file);
    if (musicFile_.empty()) return;
    // Music that was paused continues. Music chosen while the switch was off has never reached the
    // player, so it is started instead.
    if (musicPaused_) {
        player_->resumeMusic();
        musicPaused_ = false;
    } else {
        player_->playMusic(musicFile_, musicLoop_);
    }
}

unsigned SoundEngine::playEffect(const std::string& file) const {
    return playEffect(file, 1.0f, 0.0f, 1.0f);
}

unsigned SoundEngine::playEffect(const std::string& file, float pitch, float pan,
                                 float gain) const {
    if (!soundEnabled_) return 0;
    return player_->playEffect(file, pitch, pan, gain);
}

void SoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) return;
    musicFile_ = file;
    musicLoop_ = loop;
    // New music replaces a paused track. Left true, the flag would make `enableMusic(true)` resume
    // the old track rather than play this file.
    musicPaused_ = false;
    if (musicEnabled_) player_->playMusic(musicFile_, musicLoop_);
}

void SoundEngine::pauseBackgroundMusic() {
    if (!musicEnabled_ || musicPaused_) return;
    player_->pauseMusic();
    musicPaused_ = true;
}

void SoundEngine::resumeBackgroundMusic() {
    if (!musicEnabled_ || !musicPaused_) return;
    player_->resumeMusic();
    musicPaused_ = false;
}

void SoundEngine::pauseAllEffects() {
    if (!soundEnabled_ || effectsPaused_) return;
    player_->pauseAllEffects();
    effectsPaused_ = true;
}

// A pause outlasts the switch: if sound goes off while effects are paused, this does nothing until
// `enableSound(true)` calls it.
void SoundEngine::resumeAllEffects() {
    if (!soundEnabled_ || !effectsPaused_) return;
    player_->resumeAllEffects();
    effectsPaused_ = false;
}

void SoundEngine::preloadEffect(const std::string& file) {
    if (soundEnabled_) {
        player_->preloadEffect(file);
    } else {
        pendingEffects_.push_back(file);
    }
}

void SoundEngine::preloadBackgroundMusic(const std::string& file) {
    if (musicEnabled_) {
        player_->preloadMusic(file);
    } else {
        pendingMusic_.push_back(file);
    }
}
