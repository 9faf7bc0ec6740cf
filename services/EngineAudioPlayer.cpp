/*
 * Forwards the player's calls to the engine's shared audio object, which is looked up on each
 * call, so the player holds no state of its own.
 */
#include "services/EngineAudioPlayer.h"

#include "engine/audio/Audio.h"

void EngineAudioPlayer::preloadMusic(const std::string& /*file*/) {
    // The engine streams music from its file when it starts: there is nothing to load ahead.
}

void EngineAudioPlayer::playMusic(const std::string& file, bool loop) {
    eng::Audio::instance().playMusic(file, loop);
}

void EngineAudioPlayer::pauseMusic() { eng::Audio::instance().pauseMusic(); }

void EngineAudioPlayer::resumeMusic() { eng::Audio::instance().resumeMusic(); }

void EngineAudioPlayer::setMusicVolume(float volume) {
    eng::Audio::instance().setMusicVolume(volume);
}

void EngineAudioPlayer::preloadEffect(const std::string& file) {
    eng::Audio::instance().preloadEffect(file);
}

unsigned EngineAudioPlayer::playEffect(const std::string& file, float pitch, float pan,
                                       float gain) {
    // The engine's id is passed back unchanged, so the interface's rule that 0 means a failed
    // start rests on the engine's own return value.
    return eng::Audio::instance().playEffect(file, false, pitch, pan, gain);
}

void EngineAudioPlayer::pauseAllEffects() { eng::Audio::instance().pauseAllEffects(); }

void EngineAudioPlayer::resumeAllEffects() { eng::Audio::instance().resumeAllEffects(); }

void EngineAudioPlayer::setEffectsVolume(float volume) {
    eng::Audio::instance().setEffectsVolume(volume);
}

// This ends the shared audio object itself, so it also affects code that uses the engine's audio
// directly.
void EngineAudioPlayer::end() { eng::Audio::instance().end(); }
