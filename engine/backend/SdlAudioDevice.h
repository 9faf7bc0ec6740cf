#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Resampler.h"

namespace eng {

// The audio device over SDL_mixer: effects decoded once into memory and resampled per pitch
// (cached per file and pitch in thousandths), music streamed from its file.
class SdlAudioDevice : public AudioDevice {
  public:
    // Opens SDL's audio subsystem and the mixer; null, with the reason on stderr, when either
    // fails.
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
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

    static constexpr int kChannels = 32;

    SdlAudioDevice() = default;

    Mix_Chunk* loaded(const std::string& file);
    Mix_Chunk* chunkFor(const std::string& file, float pitch);
    void complainOnce(const std::string& file, const char* what, const char* detail);

    SampleFormat format_;
    int channels_ = 2;
    std::map<std::pair<std::string, int>, ChunkPtr> chunks_;  // (file, pitch key)
    std::set<std::string> reported_;                          // files already complained about
    MusicPtr music_;
};

}  // namespace eng
