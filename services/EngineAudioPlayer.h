/*
 * Adapts the engine's audio to the AudioPlayer interface, so that callers depend on the interface
 * alone.
 */
#pragma once

#include "services/AudioPlayer.h"

// The game's audio player: the engine's audio.
class EngineAudioPlayer : public AudioPlayer {
  public:
    // Does nothing here, so callers cannot count on it to shorten the start of playMusic.
    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void end() override;
};
