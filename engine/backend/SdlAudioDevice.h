#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace eng {

// The audio device over SDL's own audio: one output stream (stereo floats) filled by the game's
// `Mixer` on SDL's audio thread. Effects are WAV files, decoded by SDL and converted to the
// stream's rate once, kept in memory and resampled per pitch (cached per file and pitch in
// thousandths); the music is a WAV decoded whole when it starts.
class SdlAudioDevice : public AudioDevice {
  public:
    // Opens SDL's audio subsystem and an output stream; null, with the reason on stderr, when
    // either fails.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    [[nodiscard]] int channelCount() const override { return kChannels; }
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    [[nodiscard]] bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void loadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    int playEffect(const std::string& file, bool loop, float pitch) override;
    void setChannelVolume(int channel, float volume) override;
    void setChannelPan(int channel, float pan) override;
    void stopChannel(int channel) override;
    void pauseChannels() override;
    void resumeChannels() override;

  private:
    // Keeps SDL's audio thread out of the mixer while it lives.
    class Lock {
      public:
        explicit Lock(SDL_AudioDeviceID id) : id_(id) { SDL_LockAudioDevice(id_); }
        ~Lock() { SDL_UnlockAudioDevice(id_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        SDL_AudioDeviceID id_;
    };

    static constexpr int kChannels = 32;

    SdlAudioDevice() = default;
    static void fill(void* device, Uint8* stream, int bytes);

    // The sound of `file` decoded at the stream's rate; null, said once, when it cannot be.
    std::unique_ptr<Sound> decode(const std::string& file);
    const Sound* loaded(const std::string& file);
    const Sound* soundFor(const std::string& file, float pitch);
    void complainOnce(const std::string& file, const char* what, const char* detail);

    SDL_AudioDeviceID id_ = 0;
    int rate_ = 44100;
    Mixer mixer_{kChannels};
    std::map<std::pair<std::string, int>, std::unique_ptr<Sound>> sounds_;  // (file, pitch key)
    std::set<std::string> reported_;  // files already complained about
    std::unique_ptr<Sound> music_;
};

}  // namespace eng
