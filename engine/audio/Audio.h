#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

// Music and sound effects. One music channel (decoded when it starts, looping or not) and a pool
// of effect channels; effects are decoded once into memory and played with a pitch (by
// resampling, cached per file and pitch), a pan and a gain. The device opens on the first preload
// or play; when there is none (no sound card, a failing driver) every call still answers and
// simply does nothing, and volumes keep their values. File names go through `soundFileFor` (the
// shipped WAV) and `Files` (search paths). It plays through the backend's `AudioDevice`. Only the
// main thread calls it.
class Audio {
  public:
    static Audio& instance();

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    void playMusic(const std::string& file, bool loop = true);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    // True while music plays and is not paused.
    [[nodiscard]] bool isMusicPlaying() const;

    // Decodes an effect ahead of its first use so that playing it later does not stall a frame.
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Plays an effect: pitch 1 is the recorded pitch (2 an octave up, 0.5 one down, clamped to
    // [1/16, 16]); pan -1 is left, 0 centre, 1 right; gain 0..1 scales the effects volume.
    // Answers an id for stopEffect, or 0 when nothing plays (no device, no such file, every
    // channel busy).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    // Volumes are 0..1 (clamped) and apply at once to what is playing.
    void setMusicVolume(float volume);
    [[nodiscard]] float getMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    [[nodiscard]] float getEffectsVolume() const { return effectsVolume_; }

    // Whether a device is open (tries to open one when none was tried yet).
    [[nodiscard]] bool hasDevice();
    // A program without sound (headless) forbids the device: nothing opens, nothing is decoded
    // and no audio thread runs. Forbidding closes an open device.
    void setDeviceAllowed(bool allowed);
    // Stops everything, frees every sound and closes the device; a later play opens it again.
    void end();

  private:
    Audio();
    ~Audio();
    AudioDevice* device();

    std::unique_ptr<AudioDevice> device_;
    bool deviceTried_ = false;
    // Per channel of the open device: the id of the effect it plays (0: none) and its gain.
    std::vector<unsigned> channelIds_;
    std::vector<float> channelGains_;
    unsigned nextId_ = 1;
    bool deviceAllowed_ = true;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace eng
