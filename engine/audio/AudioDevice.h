#pragma once

#include <memory>
#include <string>

namespace eng {

// The sound output `Audio` plays through: a mixer of one music stream and `channelCount()`
// effect channels. The backend implements it over the platform's audio library
// (`SdlAudioDevice`); `Audio` keeps the volumes, their clamping and the ids of what plays.
// File names go through `soundFileFor` (sounds ship as WAV) and `Files` (search paths); a device
// says once on stderr which file it cannot find or decode. Closing the device (destroying it) stops
// and frees everything.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    [[nodiscard]] virtual int channelCount() const = 0;

    // Replaces the music with `file`, played once or looping.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // True while music plays and is not paused.
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
    // 0..1, for the music now and later.
    virtual void setMusicVolume(float volume) = 0;

    // Decodes `file` into memory once.
    virtual void loadEffect(const std::string& file) = 0;
    // Frees every copy of `file`; a channel playing one stops.
    virtual void unloadEffect(const std::string& file) = 0;
    // Plays `file` at `pitch` (1 the recorded pitch; clamped to the resampler's range) on a free
    // channel at full volume, centred: the channel, or -1 when nothing plays.
    virtual int playEffect(const std::string& file, bool loop, float pitch) = 0;
    // For one channel: volume 0..1; pan -1 (left) .. 1 (right).
    virtual void setChannelVolume(int channel, float volume) = 0;
    virtual void setChannelPan(int channel, float pan) = 0;
    // Stops one channel, or every channel for -1.
    virtual void stopChannel(int channel) = 0;
    virtual void pauseChannels() = 0;
    virtual void resumeChannels() = 0;
};

// Opens the platform's audio device (the backend defines it); null, with the reason on stderr,
// when there is none (no sound card, a failing driver).
std::unique_ptr<AudioDevice> openAudioDevice();

}  // namespace eng
