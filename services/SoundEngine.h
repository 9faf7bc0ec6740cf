#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/AudioPlayer.h"

// The game's one entry point to sound: effects and a background-music channel, each behind its
// switch. While sound is off no effect starts, and effects preloaded meanwhile are loaded when
// it is switched on; music works the same way with its own switch. Both switches start off.
// Main thread only.
class SoundEngine {
  public:
    // The instance, created on first use over the engine's audio.
    static SoundEngine* getInstance();
    // Ends the audio player and deletes the instance (at shutdown).
    static void destroyInstance();
    // Replaces the instance with a fresh one over `player` (tests); returns it.
    static SoundEngine* resetInstance(std::unique_ptr<AudioPlayer> player);
    // A sound engine over `player` (tests); the game uses `getInstance()`.
    explicit SoundEngine(std::unique_ptr<AudioPlayer> player);
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Sets the effects switch; the host's advertising always follows it, even when unchanged.
    void enableSound(bool on);
    void enableMusic(bool on);
    [[nodiscard]] bool isSoundEnabled() const { return soundEnabled_; }
    [[nodiscard]] bool isMusicEnabled() const { return musicEnabled_; }

    // Plays an effect once; 0 while sound is off, else the effect's id.
    unsigned playEffect(const std::string& file) const;
    unsigned playEffect(const std::string& file, float pitch, float pan, float gain) const;

    // Remembers the music and starts it when music is on.
    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void pauseAllEffects();
    void resumeAllEffects();

    // Loads at once while the switch is on, else when it is next switched on.
    void preloadEffect(const std::string& file);
    void preloadBackgroundMusic(const std::string& file);

    [[nodiscard]] const std::vector<std::string>& getPendingEffects() const {
        return pendingEffects_;
    }
    [[nodiscard]] const std::vector<std::string>& getPendingMusic() const { return pendingMusic_; }
    [[nodiscard]] bool isMusicPaused() const { return musicPaused_; }
    [[nodiscard]] bool areEffectsPaused() const { return effectsPaused_; }

    static constexpr float kEffectsVolume = 1.0f;
    static constexpr float kMusicVolume = 0.7f;

  private:
    std::unique_ptr<AudioPlayer> player_;
    std::vector<std::string> pendingEffects_;
    std::vector<std::string> pendingMusic_;
    std::string musicFile_;
    bool musicLoop_ = true;
    bool soundEnabled_ = false;
    bool musicEnabled_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
};
