/*
 * Plays the game's sounds through SDL: a file is found, decoded to 16-bit samples at the device's
 * rate and given to the mixer as a bare pointer, and SDL's audio thread has the mixer fill the
 * output through `fill`. That thread shares the mixer with the game, so the game's calls into it
 * are made under `Lock`, while decoding and resampling happen before the lock is taken. The sounds
 * belong to this class, so the mixer must let go of one before it is freed.
 */
#include "engine/backend/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/audio/Resampler.h"
#include "engine/audio/SoundFile.h"
#include "engine/backend/SdlInput.h"
#include "engine/storage/Files.h"

namespace eng {

namespace {

// Effects are cached per pitch in thousandths: near-equal pitches share one resampled copy.
int pitchKey(float pitch) {
    // A NaN would pass through the clamp and has no defined rounding, so it counts as the
    // unchanged pitch, key 1000.
    if (std::isnan(pitch)) return 1000;
    // Clamping first bounds the number of copies a file can have. A pitch of 0.9996 rounds to 1000
    // and so plays the original.
    return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 1000));
}

// AUDIO_S16SYS, the mixer's sample format.
constexpr SampleFormat kSystemS16{2, false, true, SDL_BYTEORDER == SDL_BIG_ENDIAN};

// Samples from SDL_LoadWAV_RW must go back through SDL_FreeWAV, not `delete`.
struct WavDeleter {
    void operator()(Uint8* samples) const { SDL_FreeWAV(samples); }
};

}  // namespace

std::unique_ptr<AudioDevice> openAudioDevice() { return SdlAudioDevice::open(); }

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    // Subsystems are started and stopped under one mutex, which `SdlInput::postQuit` also takes.
    const std::lock_guard<std::mutex> lock(SdlInput::subsystemMutex());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "Audio: no audio device (%s); sound stays off\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioDevice::fill;
    // The callback keeps this address. It stays valid when the unique_ptr is returned, since only
    // the pointer moves and not the device.
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // The output's own rate saves SDL a second conversion; the format and the two channels are
    // the mixer's, converted by SDL where the output differs.
    device->id_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device->id_ == 0) {
        std::fprintf(stderr, "Audio: cannot open the audio device (%s); sound stays off\n",
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->rate_ = obtained.freq;
    // SDL opens a device paused. The callback starts only here, once `rate_` holds the rate
    // actually obtained, which `decode` converts to.
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for the audio thread: nothing reads the sounds after it.
    SDL_CloseAudioDevice(id_);
    sounds_.clear();
    music_.reset();
    const std::lock_guard<std::mutex> lock(SdlInput::subsystemMutex());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread, with the device already locked by SDL. SDL does not clear the
// buffer, so it is silenced first. A frame is two floats, eight bytes: 8192 bytes make 1024
// frames.
void SdlAudioDevice::fill(void* device, Uint8* stream, int bytes) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    static_cast<SdlAudioDevice*>(device)->mixer_.mixInto(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::complainOnce(const std::string& file, const char* what, const char* detail) {
    // The insertion succeeds only the first time, so a file gets one line in all, even if it later
    // fails for another reason.
    if (reported_.insert(file).second) {
        std::fprintf(stderr, "Audio: %s '%s'%s%s\n", what, file.c_str(), detail ? ": " : "",
                     detail ? detail : "");
    }
}

std::unique_ptr<Sound> SdlAudioDevice::decode(const std::string& file) {
    const std::string shipped = soundFileFor(file);
    const std::string path = Files::instance().fullPathForFilename(shipped);
    if (path.empty()) {
        const std::string lookedFor = "looked for " + shipped;
        // The message names the file as the game asked for it, and adds the name searched for only
        // when `soundFileFor` changed it.
        complainOnce(file, "cannot find", shipped == file ? nullptr : lookedFor.c_str());
        return nullptr;
    }
    SDL_AudioSpec layout{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    // We close the file ourselves, whatever the loader makes of it.
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    const bool read = source && SDL_LoadWAV_RW(source, 0, &layout, &raw, &length) != nullptr;
    if (source) SDL_RWclose(source);
    const std::unique_ptr<Uint8, WavDeleter> wav(raw);
    if (!read) {
        complainOnce(file, "cannot decode", SDL_GetError());
        return nullptr;
    }
    auto sound = std::make_unique<Sound>();
    // Mono stays mono and anything wider is brought down to two channels: six become two.
    sound->channels = layout.channels >= 2 ? 2 : 1;
    SDL_AudioCVT convert;
    // A negative result means that no conversion exists; otherwise `needed` tells whether there is
    // anything to convert.
    if (SDL_BuildAudioCVT(&convert, layout.format, layout.channels, layout.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(sound->channels), rate_) < 0) {
        complainOnce(file, "cannot convert", SDL_GetError());
        return nullptr;
    }
    // SDL converts in place and may need more room on the way than the input takes: 1000 bytes
    // with a `len_mult` of 4 need a buffer of 4000.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::copy_n(raw, length, buffer.begin());
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        complainOnce(file, "cannot convert", SDL_GetError());
        return nullptr;
    }
    // `len_cvt` is the size really produced, often less than the buffer; without a conversion the
    // input length stands.
    const std::size_t bytes = convert.needed ? static_cast<std::size_t>(convert.len_cvt) : length;
    // The division drops an odd byte at the end, and the copy below uses the rounded size.
    sound->samples.resize(bytes / sizeof(std::int16_t));
    std::memcpy(sound->samples.data(), buffer.data(), sound->samples.size() * sizeof(std::int16_t));
    return sound;
}

const Sound* SdlAudioDevice::loaded(const std::string& file) {
    const auto key = std::make_pair(file, 1000);
    if (auto found = sounds_.find(key); found != sounds_.end()) return found->second.get();
    // A failure is not cached, so a later call tries the file again, though silently.
    std::unique_ptr<Sound> sound = decode(file);
    if (!sound) return nullptr;
    // The map owns the sound through a pointer, so the address returned stays good while other
    // sounds are added, until `unloadEffect` or the destructor removes this one.
    return sounds_.emplace(key, std::move(sound)).first->second.get();
}

const Sound* SdlAudioDevice::soundFor(const std::string& file, float pitch) {
    const Sound* original = loaded(file);
    const int key = pitchKey(pitch);
    if (!original || key == 1000) return original;
    if (auto found = sounds_.find({file, key}); found != sounds_.end()) return found->second.get();
    // The resampling uses the rounded key rather than the exact pitch, so the cached copy does not
    // depend on which of several close pitches came first.
    const auto resampled =
        resampleForPitch(reinterpret_cast<const unsigned char*>(original->samples.data()),
                         original->samples.size() * sizeof(std::int16_t), kSystemS16,
                         original->channels, static_cast<float>(key) / 1000);
    auto sound = std::make_unique<Sound>();
    sound->channels = original->channels;
    sound->samples.resize(resampled.size() / sizeof(std::int16_t));
    std::memcpy(sound->samples.data(), resampled.data(),
                sound->samples.size() * sizeof(std::int16_t));
    return sounds_.emplace(std::make_pair(file, key), std::move(sound)).first->second.get();
}

void SdlAudioDevice::playMusic(const std::string& file, bool loop) {
    // Decoded before the lock is taken, so that reading the file does not stall the audio thread.
    // If it fails, the current music goes on.
    std::unique_ptr<Sound> music = decode(file);
    if (!music) return;
    {
        // The mixer must switch to the new piece before `music_` is replaced below, since that
        // frees the samples it was playing until then.
        const Lock lock(id_);
        mixer_.playMusic(music.get(), loop);
    }
    music_ = std::move(music);  // the old piece is no longer played
}

void SdlAudioDevice::pauseMusic() {
    const Lock lock(id_);
    mixer_.pauseMusic();
}

void SdlAudioDevice::resumeMusic() {
    const Lock lock(id_);
    mixer_.resumeMusic();
}

void SdlAudioDevice::stopMusic() {
    const Lock lock(id_);
    // Only the mixer lets go of the music; `music_` keeps the samples until another piece starts
    // or the device is destroyed.
    mixer_.playMusic(nullptr, false);
}

bool SdlAudioDevice::isMusicPlaying() const {
    const Lock lock(id_);
    return mixer_.isMusicPlaying();
}

void SdlAudioDevice::setMusicVolume(float volume) {
    const Lock lock(id_);
    mixer_.setMusicVolume(volume);
}

void SdlAudioDevice::loadEffect(const std::string& file) { loaded(file); }

void SdlAudioDevice::unloadEffect(const std::string& file) {
    // Held over the whole loop, because the audio thread may be reading these samples. For each
    // pitch of the file, the mixer stops the sound first and only then is it erased.
    const Lock lock(id_);
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if (it->first.first != file) {
            ++it;
            continue;
        }
        mixer_.stopSound(it->second.get());
        it = sounds_.erase(it);
    }
}

int SdlAudioDevice::playEffect(const std::string& file, bool loop, float pitch) {
    // May decode and resample on first use, hence before the lock; `loadEffect` does the decoding
    // ahead of time. Without a sound the result is -1 in place of a channel.
    const Sound* sound = soundFor(file, pitch);
    if (!sound) return -1;
    const Lock lock(id_);
    return mixer_.play(sound, loop);
}

void SdlAudioDevice::setChannelVolume(int channel, float volume) {
    const Lock lock(id_);
    mixer_.setVolume(channel, volume);
}

void SdlAudioDevice::setChannelPan(int channel, float pan) {
    const Lock lock(id_);
    mixer_.setPan(channel, pan);
}

void SdlAudioDevice::stopChannel(int channel) {
    const Lock lock(id_);
    mixer_.stop(channel);
}

void SdlAudioDevice::pauseChannels() {
    const Lock lock(id_);
    mixer_.pauseAll();
}

void SdlAudioDevice::resumeChannels() {
    const Lock lock(id_);
    mixer_.resumeAll();
}

}  // namespace eng
