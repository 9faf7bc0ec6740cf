/*
 * Changes the pitch of PCM data by reading it at a different speed. resampleForPitch steps through
 * the input by `pitch` frames per output frame and blends the two nearest frames, channel by
 * channel. readSample and writeSample turn each supported format into doubles and back, on top of
 * loadBits and storeBits, which deal with the byte order.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {

bool isSupported(const SampleFormat& format) {
    if (format.isFloat) return format.bytesPerSample == 4;
    return format.bytesPerSample == 1 || format.bytesPerSample == 2 || format.bytesPerSample == 4;
}

std::uint32_t loadBits(const unsigned char* at, const SampleFormat& format) {
    std::uint32_t bits = 0;
    for (int i = 0; i < format.bytesPerSample; ++i) {
        // Builds the value by shifts, so the host's own byte order does not matter: bytes 34 12
        // (hex) give 0x1234 when little-endian and 0x3412 when big-endian.
        const int shift = format.bigEndian ? 8 * (format.bytesPerSample - 1 - i) : 8 * i;
        bits |= std::uint32_t{at[i]} << shift;
    }
    return bits;
}

void storeBits(unsigned char* at, std::uint32_t bits, const SampleFormat& format) {
    for (int i = 0; i < format.bytesPerSample; ++i) {
        const int shift = format.bigEndian ? 8 * (format.bytesPerSample - 1 - i) : 8 * i;
        at[i] = static_cast<unsigned char>(bits >> shift & 0xFF);
    }
}

// Samples as doubles on the format's own integer scale (signed, centred on zero), so that
// interpolating and storing back is exact for a constant signal.
double readSample(const unsigned char* at, const SampleFormat& format) {
    const std::uint32_t bits = loadBits(at, format);
    if (format.isFloat) {
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    const int width = 8 * format.bytesPerSample;
    // Half the range of the integer format: 128 for 8 bits, 32768 for 16.
    const std::int64_t half = std::int64_t{1} << (width - 1);
    if (format.isSigned) {
        const std::int64_t raw = bits;
        // Undoes two's complement: in 16 bits, 65535 is at or above 32768 and becomes 65535 -
        // 65536 = -1.
        return static_cast<double>(raw >= half ? raw - 2 * half : raw);
    }
    // Unsigned formats have their silence in the middle, so an 8-bit 128 reads as 0.
    return static_cast<double>(std::int64_t{bits} - half);
}

void writeSample(unsigned char* at, double value, const SampleFormat& format) {
    if (format.isFloat) {
        const float narrow = static_cast<float>(value);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &narrow, sizeof bits);
        storeBits(at, bits, format);
        return;
    }
    const int width = 8 * format.bytesPerSample;
    const double half = std::ldexp(1.0, width - 1);
    // The positive limit is one lower than the negative one: in 8 bits, 127.6 rounds to 128 and is
    // held at 127 instead of wrapping to -128.
    const double clamped = std::clamp(std::round(value), -half, half - 1);
    const auto level = static_cast<std::int64_t>(clamped);
    const std::int64_t stored = format.isSigned ? level : level + static_cast<std::int64_t>(half);
    // The conversion to unsigned wraps negative levels modulo a power of two, and storeBits keeps
    // the low bytes: -1 is stored as FFFF in 16 bits.
    storeBits(at, static_cast<std::uint32_t>(static_cast<std::uint64_t>(stored)), format);
}

}  // namespace

std::vector<unsigned char> resampleForPitch(const unsigned char* samples, std::size_t bytes,
                                            SampleFormat format, int channels, float pitch) {
    if (!samples || channels <= 0 || !isSupported(format) || std::isnan(pitch)) {
        // Null samples give an empty result whatever `bytes` says.
        return std::vector<unsigned char>(samples, samples ? samples + bytes : samples);
    }
    const std::size_t frameBytes =
        static_cast<std::size_t>(format.bytesPerSample) * static_cast<std::size_t>(channels);
    const std::size_t inFrames = bytes / frameBytes;
    if (inFrames == 0) return {};
    const double step = std::clamp(pitch, kMinPitch, kMaxPitch);
    // 100 frames at pitch 3 become 33. Four frames at pitch 16 would round to 0, so the minimum of
    // 1 applies.
    const auto outFrames = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) / step)));

    std::vector<unsigned char> out(outFrames * frameBytes);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double position = static_cast<double>(frame) * step;
        // At pitch 1.5, output frame 3 sits at 4.5: halfway between frames 4 and 5. Past the last
        // input frame both neighbours are that frame, so its value is held: two frames at pitch
        // 0.5 give positions 0, 0.5, 1 and 1.5, the last of which repeats frame 1.
        const std::size_t before = std::min(static_cast<std::size_t>(position), inFrames - 1);
        const std::size_t after = std::min(before + 1, inFrames - 1);
        const double weight = std::clamp(position - static_cast<double>(before), 0.0, 1.0);
        for (int channel = 0; channel < channels; ++channel) {
            const std::size_t offset =
                static_cast<std::size_t>(channel) * static_cast<std::size_t>(format.bytesPerSample);
            const double a = readSample(samples + before * frameBytes + offset, format);
            const double b = readSample(samples + after * frameBytes + offset, format);
            writeSample(out.data() + frame * frameBytes + offset, a + (b - a) * weight, format);
        }
    }
    return out;
}

}  // namespace eng
