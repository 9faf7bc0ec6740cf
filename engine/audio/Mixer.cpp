/*
 * Sums the playing voices into a stereo float buffer. play and playMusic put a sound into a voice,
 * and mixInto later advances each voice that is not paused through its samples, clearing those
 * that end. A voice is idle exactly when its sound pointer is null, and play, isPlaying and
 * addVoice all rely on that.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Maps 16-bit samples to floats: -32768 becomes -1 and 32767 just under 1.
constexpr float kSampleScale = 1.0f / 32768;

// The test for NaN comes first because std::clamp would let it through into the mix.
float unit(float value) { return std::isnan(value) ? 1 : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

Mixer::Mixer(int voices) : voices_(static_cast<std::size_t>(std::max(voices, 0))) {}

void Mixer::start(Voice& voice, const Sound* sound, bool loop) {
    // Clears what the previous sound left behind: position, pause, volume and pan.
    voice = Voice{};
    voice.sound = sound;
    voice.loop = loop;
}

int Mixer::play(const Sound* sound, bool loop) {
    if (!sound) return -1;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].sound) continue;
        start(voices_[i], sound, loop);
        return static_cast<int>(i);
    }
    return -1;
}

void Mixer::setVolume(int voice, float volume) {
    if (voice >= 0 && voice < voiceCount())
        voices_[static_cast<std::size_t>(voice)].volume = unit(volume);
}

void Mixer::setPan(int voice, float pan) {
    if (voice < 0 || voice >= voiceCount()) return;
    const float clamped = std::isnan(pan) ? 0 : std::clamp(pan, -1.0f, 1.0f);
    Voice& target = voices_[static_cast<std::size_t>(voice)];
    // Only the side turned away from gets quieter: pan 0.5 gives left 0.5 and right 1, since 1.5
    // is capped.
    target.left = std::min(1.0f, 1 - clamped);
    target.right = std::min(1.0f, 1 + clamped);
}

void Mixer::stop(int voice) {
    if (voice == -1) {
        for (Voice& each : voices_) each = Voice{};
    } else if (voice >= 0 && voice < voiceCount()) {
        voices_[static_cast<std::size_t>(voice)] = Voice{};
    }
}

void Mixer::pauseAll() {
    for (Voice& voice : voices_) voice.paused = voice.sound != nullptr;
}

void Mixer::resumeAll() {
    for (Voice& voice : voices_) voice.paused = false;
}

bool Mixer::isPlaying(int voice) const {
    return voice >= 0 && voice < voiceCount() && voices_[static_cast<std::size_t>(voice)].sound;
}

void Mixer::playMusic(const Sound* sound, bool loop) {
    // start resets the whole voice, volume included, so the value is carried across the call.
    const float volume = music_.volume;
    start(music_, sound, loop);
    music_.volume = volume;  // the music volume outlasts the piece
}

void Mixer::pauseMusic() { music_.paused = music_.sound != nullptr; }

void Mixer::resumeMusic() { music_.paused = false; }

void Mixer::setMusicVolume(float volume) { music_.volume = unit(volume); }

bool Mixer::isMusicPlaying() const { return music_.sound && !music_.paused; }

void Mixer::stopSound(const Sound* sound) {
    for (Voice& voice : voices_)
        if (voice.sound == sound) voice = Voice{};
    if (music_.sound == sound) playMusic(nullptr, false);
}

void Mixer::addVoice(Voice& voice, float* out, std::size_t frames) {
    if (!voice.sound || voice.paused) return;
    const Sound& sound = *voice.sound;
    const std::size_t length = sound.frames();
    const bool stereo = sound.channels >= 2;
    // Samples per frame. With more than two channels the first two are heard and the rest skipped.
    const auto step = static_cast<std::size_t>(std::max(sound.channels, 1));
    const float left = voice.volume * voice.left * kSampleScale;
    const float right = voice.volume * voice.right * kSampleScale;
    std::size_t done = 0;
    while (done < frames) {
        if (voice.position >= length) {
            // The check for length 0 matters for loops: an empty looping sound would copy nothing
            // each round and never leave the while.
            if (!voice.loop || length == 0) {
                voice = Voice{};
                return;
            }
            voice.position = 0;
        }
        // Copies up to the end of the buffer or of the sound, whichever is nearer. A looping sound
        // of 100 frames at position 90 fills a request for 32 with 10 frames, then 22 from the
        // start.
        const std::size_t count = std::min(frames - done, length - voice.position);
        const std::int16_t* in = sound.samples.data() + voice.position * step;
        float* at = out + 2 * done;
        for (std::size_t i = 0; i < count; ++i, in += step, at += 2) {
            at[0] += static_cast<float>(in[0]) * left;
            at[1] += static_cast<float>(stereo ? in[1] : in[0]) * right;
        }
        done += count;
        voice.position += count;
    }
    // A sound that ends exactly with the buffer frees its voice now instead of at the next mix.
    if (voice.position >= length && !voice.loop) voice = Voice{};
}

void Mixer::mixInto(float* out, std::size_t frames) {
    addVoice(music_, out, frames);
    for (Voice& voice : voices_) addVoice(voice, out, frames);
    // Voices are added to what `out` already holds, so the caller clears it beforehand if it wants
    // only this mix. Clamping waits for the full sum, because a later voice may bring a peak back
    // into range.
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace eng
