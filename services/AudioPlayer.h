#pragma once

#include <string>

// What the sound engine asks of an audio player: one music channel and effects. The engine's
// audio is the player of the game; tests put in a recording one.
class AudioPlayer {
  public:
    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    virtual ~AudioPlayer() = default;

    virtual void preloadMusic(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // The effect's id, 0 when it could not start.
    virtual unsigned playEffect(const std::string& file, float pitch, float pan, float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Shuts the player down.
    virtual void end() = 0;
};
