#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/audio/Resampler.h"
#include "engine/storage/Files.h"

namespace eng {

namespace {

constexpr int kEffectChannels = 32;

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

SampleFormat sampleFormatOf(Uint16 format) {
    SampleFormat sample;
    sample.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    sample.isFloat = SDL_AUDIO_ISFLOAT(format);
    sample.isSigned = SDL_AUDIO_ISSIGNED(format);
    sample.bigEndian = SDL_AUDIO_ISBIGENDIAN(format);
    return sample;
}

// A chunk that owns a copy of `bytes` in SDL's allocator, so that Mix_FreeChunk releases both.
ChunkPtr chunkWithSamples(const std::vector<unsigned char>& bytes) {
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    auto* buffer = static_cast<Uint8*>(SDL_malloc(std::max<std::size_t>(bytes.size(), 1)));
    if (!chunk || !buffer) {
        SDL_free(chunk);
        SDL_free(buffer);
        return nullptr;
    }
    std::copy(bytes.begin(), bytes.end(), buffer);
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(bytes.size());
    chunk->volume = MIX_MAX_VOLUME;
    return ChunkPtr(chunk);
}

// Effects are cached per pitch in thousandths: near-equal pitches share one resampled copy.
int pitchKey(float pitch) {
    if (std::isnan(pitch)) return 1000;
    return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 1000));
}

}  // namespace

// What exists only while the device is open.
struct Audio::Device {
    SampleFormat format;
    int channels = 2;
    std::map<std::pair<std::string, int>, ChunkPtr> chunks;  // (file, pitch key)
    std::set<std::string> reported;                          // files already complained about
    MusicPtr music;
    std::vector<unsigned> channelIds = std::vector<unsigned>(kEffectChannels, 0);
    std::vector<float> channelGains = std::vector<float>(kEffectChannels, 1);
    unsigned nextId = 1;

    Mix_Chunk* loaded(const std::string& file);
    Mix_Chunk* chunkFor(const std::string& file, float pitch);
    void complainOnce(const std::string& file, const char* what, const char* detail);
};

void Audio::Device::complainOnce(const std::string& file, const char* what, const char* detail) {
    if (reported.insert(file).second) {
        std::fprintf(stderr, "Audio: %s '%s'%s%s\n", what, file.c_str(), detail ? ": " : "",
                     detail ? detail : "");
    }
}

Mix_Chunk* Audio::Device::loaded(const std::string& file) {
    const auto key = std::make_pair(file, 1000);
    if (auto found = chunks.find(key); found != chunks.end()) return found->second.get();
    const std::string path = Files::instance().fullPathForFilename(file);
    if (path.empty()) {
        complainOnce(file, "cannot find", nullptr);
        return nullptr;
    }
    // We close the file ourselves: Mix_LoadWAV leaks it when the contents cannot be decoded.
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    ChunkPtr chunk(source ? Mix_LoadWAV_RW(source, 0) : nullptr);
    if (source) SDL_RWclose(source);
    if (!chunk) {
        complainOnce(file, "cannot decode", Mix_GetError());
        return nullptr;
    }
    return chunks.emplace(key, std::move(chunk)).first->second.get();
}

Mix_Chunk* Audio::Device::chunkFor(const std::string& file, float pitch) {
    Mix_Chunk* original = loaded(file);
    const int key = pitchKey(pitch);
    if (!original || key == 1000) return original;
    if (auto found = chunks.find({file, key}); found != chunks.end()) return found->second.get();
    const auto samples = resampleForPitch(original->abuf, original->alen, format, channels,
                                          static_cast<float>(key) / 1000);
    ChunkPtr chunk = chunkWithSamples(samples);
    if (!chunk) return original;
    return chunks.emplace(std::make_pair(file, key), std::move(chunk)).first->second.get();
}

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() = default;

// Frees the sounds while the process still runs the sanitizers' bookkeeping; the device closes too.
Audio::~Audio() { end(); }

Audio::Device* Audio::device() {
    if (deviceTried_) return device_.get();
    deviceTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "Audio: no audio device (%s); sound stays off\n", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "Audio: cannot open the audio device (%s); sound stays off\n",
                     Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device_ = std::make_unique<Device>();
    int frequency = 0;
    Uint16 format = MIX_DEFAULT_FORMAT;
    Mix_QuerySpec(&frequency, &format, &device_->channels);
    device_->format = sampleFormatOf(format);
    Mix_AllocateChannels(kEffectChannels);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return device_.get();
}

bool Audio::hasDevice() { return device() != nullptr; }

void Audio::playMusic(const std::string& file, bool loop) {
    Device* open = device();
    if (!open) return;
    const std::string path = Files::instance().fullPathForFilename(file);
    if (path.empty()) {
        open->complainOnce(file, "cannot find", nullptr);
        return;
    }
    Mix_HaltMusic();
    open->music.reset(Mix_LoadMUS(path.c_str()));
    if (!open->music) {
        open->complainOnce(file, "cannot decode", Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    if (Mix_PlayMusic(open->music.get(), loop ? -1 : 0) != 0) {
        std::fprintf(stderr, "Audio: cannot play '%s': %s\n", file.c_str(), Mix_GetError());
    }
}

void Audio::pauseMusic() {
    if (device_) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (device_) Mix_ResumeMusic();
}

void Audio::stopMusic() {
    if (device_) Mix_HaltMusic();
}

bool Audio::isMusicPlaying() const { return device_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void Audio::preloadEffect(const std::string& file) {
    if (Device* open = device()) open->loaded(file);
}

void Audio::unloadEffect(const std::string& file) {
    if (!device_) return;
    auto& chunks = device_->chunks;
    for (auto it = chunks.begin(); it != chunks.end();) {
        it = it->first.first == file ? chunks.erase(it)
                                     : std::next(it);  // freeing halts its channels
    }
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Device* open = device();
    if (!open) return 0;
    Mix_Chunk* chunk = open->chunkFor(file, pitch);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kEffectChannels) return 0;
    const float clampedGain = std::isnan(gain) ? 1 : std::clamp(gain, 0.0f, 1.0f);
    open->channelGains[static_cast<std::size_t>(channel)] = clampedGain;
    Mix_Volume(channel, mixerVolume(clampedGain * effectsVolume_));
    const float side = std::isnan(pan) ? 0 : std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - side)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + side)));
    Mix_SetPanning(channel, left, right);  // 255/255 removes the effect again
    const unsigned id = open->nextId++;
    if (open->nextId == 0) open->nextId = 1;
    open->channelIds[static_cast<std::size_t>(channel)] = id;
    return id;
}

void Audio::stopEffect(unsigned id) {
    if (!device_ || id == 0) return;
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        if (device_->channelIds[static_cast<std::size_t>(channel)] == id) {
            device_->channelIds[static_cast<std::size_t>(channel)] = 0;
            Mix_HaltChannel(channel);
        }
    }
}

void Audio::pauseAllEffects() {
    if (device_) Mix_Pause(-1);
}

void Audio::resumeAllEffects() {
    if (device_) Mix_Resume(-1);
}

void Audio::stopAllEffects() {
    if (device_) Mix_HaltChannel(-1);
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = std::isnan(volume) ? 1 : std::clamp(volume, 0.0f, 1.0f);
    if (device_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = std::isnan(volume) ? 1 : std::clamp(volume, 0.0f, 1.0f);
    if (!device_) return;
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        Mix_Volume(channel, mixerVolume(device_->channelGains[static_cast<std::size_t>(channel)] *
                                        effectsVolume_));
    }
}

void Audio::end() {
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        device_.reset();  // frees every chunk and the music before the device goes
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    deviceTried_ = false;
}

}  // namespace eng
