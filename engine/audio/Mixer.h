#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A decoded sound at the mixer's rate: interleaved signed 16-bit samples, mono or stereo.
struct Sound {
    std::vector<std::int16_t> samples;
    int channels = 1;

    [[nodiscard]] std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// The game's own mixer: `voiceCount()` effect voices and one music voice, summed into
// interleaved stereo floats. A mono sound is sent to both sides; the pan of a voice lowers one
// side (pan -1 silences the right, 1 the left, 0 leaves both whole). Volumes are linear, 0..1.
// It holds pointers to sounds it does not own: whoever frees a sound stops it first
// (`stopSound`). Not thread-safe: the device locks its audio thread out around every call.
class Mixer {
  public:
    explicit Mixer(int voices);

    [[nodiscard]] int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Starts `sound` on the first idle voice (a paused voice is not idle) at full volume,
    // centred: the voice, or -1 when every voice is busy or there is no sound.
    int play(const Sound* sound, bool loop);
    void setVolume(int voice, float volume);
    void setPan(int voice, float pan);
    // Stops one voice, or every effect voice for -1.
    void stop(int voice);
    // Pauses or resumes every effect voice; a voice started while paused plays.
    void pauseAll();
    void resumeAll();
    [[nodiscard]] bool isPlaying(int voice) const;

    // Replaces the music (looping or not) and plays it; null stops it.
    void playMusic(const Sound* sound, bool loop);
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);
    // True while music plays and is not paused.
    [[nodiscard]] bool isMusicPlaying() const;

    // Stops every voice, the music's too, that plays `sound` (before it is freed).
    void stopSound(const Sound* sound);

    // Adds every playing voice to `out` (`frames` stereo frames, left then right), then clamps
    // each sample to [-1, 1]. A voice that reaches its end stops, or starts again when it loops.
    void mixInto(float* out, std::size_t frames);

  private:
    struct Voice {
        const Sound* sound = nullptr;
        std::size_t position = 0;  // in frames
        bool loop = false;
        bool paused = false;
        float volume = 1;
        float left = 1;  // the pan's gain of each side
        float right = 1;
    };

    static void start(Voice& voice, const Sound* sound, bool loop);
    static void addVoice(Voice& voice, float* out, std::size_t frames);

    std::vector<Voice> voices_;
    Voice music_;
};

}  // namespace eng
