#include "engine/backend/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/backend/SdlInput.h"
#include "engine/storage/Files.h"

namespace eng {

namespace {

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

// Effects are cached per pitch in thousandths: near-equal pitches share one resampled copy.
int pitchKey(float pitch) {
    if (std::isnan(pitch)) return 1000;
    return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 1000));
}

// A chunk that owns a copy of `bytes` in SDL's allocator, so that Mix_FreeChunk releases both.
Mix_Chunk* chunkWithSamples(const std::vector<unsigned char>& bytes) {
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
    return chunk;
}

}  // namespace

std::unique_ptr<AudioDevice> openAudioDevice() { return SdlAudioDevice::open(); }

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    const std::lock_guard<std::mutex> lock(SdlInput::subsystemMutex());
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
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    int frequency = 0;
    Uint16 format = MIX_DEFAULT_FORMAT;
    Mix_QuerySpec(&frequency, &format, &device->channels_);
    device->format_ = sampleFormatOf(format);
    Mix_AllocateChannels(kChannels);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();  // every chunk and the music are freed before the device goes
    music_.reset();
    const std::lock_guard<std::mutex> lock(SdlInput::subsystemMutex());
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::complainOnce(const std::string& file, const char* what, const char* detail) {
    if (reported_.insert(file).second) {
        std::fprintf(stderr, "Audio: %s '%s'%s%s\n", what, file.c_str(), detail ? ": " : "",
                     detail ? detail : "");
    }
}

Mix_Chunk* SdlAudioDevice::loaded(const std::string& file) {
    const auto key = std::make_pair(file, 1000);
    if (auto found = chunks_.find(key); found != chunks_.end()) return found->second.get();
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
    return chunks_.emplace(key, std::move(chunk)).first->second.get();
}

Mix_Chunk* SdlAudioDevice::chunkFor(const std::string& file, float pitch) {
    Mix_Chunk* original = loaded(file);
    const int key = pitchKey(pitch);
    if (!original || key == 1000) return original;
    if (auto found = chunks_.find({file, key}); found != chunks_.end()) return found->second.get();
    const auto samples = resampleForPitch(original->abuf, original->alen, format_, channels_,
                                          static_cast<float>(key) / 1000);
    ChunkPtr chunk(chunkWithSamples(samples));
    if (!chunk) return original;
    return chunks_.emplace(std::make_pair(file, key), std::move(chunk)).first->second.get();
}

void SdlAudioDevice::playMusic(const std::string& file, bool loop) {
    const std::string path = Files::instance().fullPathForFilename(file);
    if (path.empty()) {
        complainOnce(file, "cannot find", nullptr);
        return;
    }
    Mix_HaltMusic();
    music_.reset(Mix_LoadMUS(path.c_str()));
    if (!music_) {
        complainOnce(file, "cannot decode", Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music_.get(), loop ? -1 : 0) != 0) {
        std::fprintf(stderr, "Audio: cannot play '%s': %s\n", file.c_str(), Mix_GetError());
    }
}

void SdlAudioDevice::pauseMusic() { Mix_PauseMusic(); }

void SdlAudioDevice::resumeMusic() { Mix_ResumeMusic(); }

void SdlAudioDevice::stopMusic() { Mix_HaltMusic(); }

bool SdlAudioDevice::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioDevice::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void SdlAudioDevice::loadEffect(const std::string& file) { loaded(file); }

void SdlAudioDevice::unloadEffect(const std::string& file) {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        it = it->first.first == file ? chunks_.erase(it)
                                     : std::next(it);  // freeing halts its channels
    }
}

int SdlAudioDevice::playEffect(const std::string& file, bool loop, float pitch) {
    Mix_Chunk* chunk = chunkFor(file, pitch);
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    return channel >= 0 && channel < kChannels ? channel : -1;
}

void SdlAudioDevice::setChannelVolume(int channel, float volume) {
    Mix_Volume(channel, mixerVolume(volume));
}

void SdlAudioDevice::setChannelPan(int channel, float pan) {
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan)));
    Mix_SetPanning(channel, left, right);  // 255/255 removes the effect again
}

void SdlAudioDevice::stopChannel(int channel) { Mix_HaltChannel(channel); }

void SdlAudioDevice::pauseChannels() { Mix_Pause(-1); }

void SdlAudioDevice::resumeChannels() { Mix_Resume(-1); }

}  // namespace eng
