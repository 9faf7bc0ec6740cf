#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// The layout of one sample of an interleaved PCM buffer (what SDL calls an audio format).
struct SampleFormat {
    int bytesPerSample = 2;  // 1, 2 or 4
    bool isFloat = false;    // 32-bit IEEE floats
    bool isSigned = true;
    bool bigEndian = false;

    bool operator==(const SampleFormat&) const = default;
};

// The pitch range `resampleForPitch` honours; beyond it the buffer sizes get silly.
constexpr float kMinPitch = 1.0f / 16;
constexpr float kMaxPitch = 16.0f;

// Resamples interleaved PCM so that, played at the same rate, it sounds `pitch` times higher and
// lasts 1/pitch as long: the result has round(frames / pitch) frames (at least one when the input
// had any) in the same sample format and channel count, by linear interpolation between
// neighbouring frames. A pitch outside [kMinPitch, kMaxPitch] is clamped; a pitch that is not a
// number, or an unknown format, returns the input unchanged. Trailing bytes that do not make a
// whole frame are dropped.
[[nodiscard]] std::vector<unsigned char> resampleForPitch(const unsigned char* samples,
                                                          std::size_t bytes, SampleFormat format,
                                                          int channels, float pitch);

}  // namespace eng
