/*
 * Checks pitch resampling on plain byte buffers and then the shared Audio object on real files.
 * The resampler tests need no device: they build samples in memory and compare the output's length
 * and values. The AudioTest cases write a small WAV file and a broken one to a temporary folder,
 * add it to the search paths and play from there. Audio is one object for the whole process, so
 * the tests end it and put back the volumes, the driver variable and the permission they change.
 * Tests that need an open device skip themselves when there is none.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Resampler.h"
#include "engine/storage/Files.h"
#include "tests/support/SavedFileLocations.h"

namespace {

using eng::Audio;
using eng::SampleFormat;

namespace fs = std::filesystem;

// Left rises by 100 a frame and right falls by 100, so a sample's value tells its frame and
// channel. Frame 3 holds 300 and -300, low byte first: 2C 01 D4 FE. Values fit 16 bits up to frame
// 327.
std::vector<unsigned char> stereoRamp16(int frames) {
    std::vector<unsigned char> bytes;
    for (int frame = 0; frame < frames; ++frame) {
        for (const int value : {frame * 100, -frame * 100}) {
            const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
            bytes.push_back(static_cast<unsigned char>(sample & 0xFF));
            bytes.push_back(static_cast<unsigned char>(sample >> 8));
        }
    }
    return bytes;
}

// A frame is two samples of two bytes: frame 11, channel 1 starts at byte (11 * 2 + 1) * 2 = 46.
// The index is not checked, so the callers assert the buffer's size first.
std::int16_t sample16(const std::vector<unsigned char>& bytes, std::size_t frame, int channel) {
    const std::size_t at = (frame * 2 + static_cast<std::size_t>(channel)) * 2;
    return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Output frame n is read at input position n * pitch. At pitch 2 the 100 frames become 50 and
// frame n holds the left value 200n; at pitch 0.5 they become 200 and frame 11 falls on position
// 5.5, between 500 and 550 + 50, hence 550.
TEST(Resampler, PitchChangesTheLengthAndInterpolatesBetweenFrames) {
    const auto ramp = stereoRamp16(100);
    const SampleFormat s16;  // signed 16-bit little endian

    const auto higher = eng::resampleForPitch(ramp.data(), ramp.size(), s16, 2, 2.0f);
    ASSERT_EQ(higher.size(), 50u * 4);
    for (std::size_t frame = 0; frame < 50; ++frame) {
        EXPECT_EQ(sample16(higher, frame, 0), static_cast<int>(frame) * 200);
        EXPECT_EQ(sample16(higher, frame, 1), -static_cast<int>(frame) * 200);
    }

    const auto lower = eng::resampleForPitch(ramp.data(), ramp.size(), s16, 2, 0.5f);
    ASSERT_EQ(lower.size(), 200u * 4);
    EXPECT_EQ(sample16(lower, 10, 0), 500);  // frame 5 of the input
    EXPECT_EQ(sample16(lower, 11, 0), 550);  // half way between frames 5 and 6
    EXPECT_EQ(sample16(lower, 11, 1), -550);
    // Position 99.5 has no frame 100 to blend with, so the last frame's 9900 is repeated.
    EXPECT_EQ(sample16(lower, 199, 0), 9900);  // the end holds the last frame

    // Pitch 1 gives the input back unchanged, and so does a pitch that is not a number, further
    // down.
    EXPECT_EQ(eng::resampleForPitch(ramp.data(), ramp.size(), s16, 2, 1.0f), ramp);
    EXPECT_EQ(eng::resampleForPitch(ramp.data(), ramp.size(), s16, 2, 1000.0f).size(),
              static_cast<std::size_t>(100 / eng::kMaxPitch + 0.5f) * 4);  // clamped
    EXPECT_EQ(eng::resampleForPitch(ramp.data(), ramp.size(), s16, 2, std::nanf("")), ramp);
    EXPECT_TRUE(eng::resampleForPitch(ramp.data(), 3, s16, 2, 2.0f).empty());  // no whole frame
}

struct FormatCase {
    const char* label;
    // In the order of the cases below: bytes per sample, floating point, signed, big endian.
    SampleFormat format;
    std::vector<unsigned char> sample;  // one sample in that format
};

// The case by its label, in the test's name too (a case without one would show as raw bytes).
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.label; }

class ResamplerFormat : public ::testing::TestWithParam<FormatCase> {};

// A constant signal stays bit for bit the same in every format, at any pitch: the samples are
// decoded and encoded in the buffer's own format, never through another one.
TEST_P(ResamplerFormat, KeepsTheSampleFormat) {
    const FormatCase& c = GetParam();
    std::vector<unsigned char> input;
    // Thirty mono frames of one repeated sample. Blending two equal neighbours must give the same
    // value again, so any changed byte comes from decoding or encoding.
    for (int i = 0; i < 30; ++i) input.insert(input.end(), c.sample.begin(), c.sample.end());
    for (const float pitch : {2.0f, 0.5f, 1.5f}) {
        const auto output = eng::resampleForPitch(input.data(), input.size(), c.format, 1, pitch);
        // Rounded to the nearest frame: 15, 60 and 20 frames for the three pitches.
        const auto frames = static_cast<std::size_t>(std::lround(30 / pitch));
        ASSERT_EQ(output.size(), frames * c.sample.size()) << pitch;
        for (std::size_t at = 0; at < output.size(); at += c.sample.size()) {
            ASSERT_TRUE(std::equal(c.sample.begin(), c.sample.end(),
                                   output.begin() + static_cast<std::ptrdiff_t>(at)))
                << "pitch " << pitch << " byte " << at;
        }
    }
}

// Runs the test once for each format; the signed, unsigned, floating-point and byte-order variants
// each pass through their own decoding and encoding.
INSTANTIATE_TEST_SUITE_P(
    Formats, ResamplerFormat,
    ::testing::Values(FormatCase{"U8", {1, false, false, false}, {200}},
                      FormatCase{"S8", {1, false, true, false}, {0x9C}},
                      FormatCase{"S16LE", {2, false, true, false}, {0x34, 0x82}},
                      FormatCase{"S16BE", {2, false, true, true}, {0x82, 0x34}},
                      FormatCase{"U16LE", {2, false, false, false}, {0x10, 0xF0}},
                      FormatCase{"S32LE", {4, false, true, false}, {0x01, 0x02, 0x03, 0x84}},
                      FormatCase{
                          "F32LE", {4, true, true, false}, {0x00, 0x00, 0x40, 0xBF}},  // -0.75
                      FormatCase{"F32BE", {4, true, true, true}, {0xBF, 0x40, 0x00, 0x00}}));

// A short mono 16-bit WAV file of a square wave.
void writeWav(const fs::path& path) {
    // A tenth of a second at 44100 frames a second. The sign flips every 50 frames, so one wave
    // takes 100 frames.
    const int frames = 4410;
    std::vector<unsigned char> data;
    for (int i = 0; i < frames; ++i) {
        const std::int16_t value = (i / 50) % 2 ? 8000 : -8000;
        data.push_back(static_cast<unsigned char>(value & 0xFF));
        data.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    }
    // Writes the lowest byte first whatever the machine's own order, as WAV files need.
    auto word = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The size that follows RIFF leaves out its own first 8 bytes: 4 for WAVE, 24 for the format
    // chunk and 8 for the data chunk's header make 36, plus 8820 bytes of samples.
    word(out, 36 + static_cast<std::uint32_t>(data.size()), 4);
    out << "WAVEfmt ";
    word(out, 16, 4);
    word(out, 1, 2);      // PCM
    word(out, 1, 2);      // mono
    word(out, 44100, 4);  // rate
    word(out, 88200, 4);  // bytes per second
    word(out, 2, 2);      // block align
    word(out, 16, 2);     // bits
    out << "data";
    word(out, static_cast<std::uint32_t>(data.size()), 4);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

// The shared Audio on the dummy driver (set by the test registration) with a folder of sounds.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        folder_ = fs::temp_directory_path() / ("vexilla-audio-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        writeWav(folder_ / "tone.wav");
        // Taken before addSearchPath changes the shared Files object, so that the reset in
        // TearDown can undo the change.
        savedFiles_.emplace();
        std::ofstream(folder_ / "broken.wav") << "not a sound";
        Files::instance().addSearchPath(folder_.string());
    }
    void TearDown() override {
        // Audio ends first, so nothing is still playing from the folder when it is deleted.
        Audio::instance().end();
        savedFiles_.reset();
        fs::remove_all(folder_);
    }
    using Files = eng::Files;
    fs::path folder_;
    std::optional<SavedFileLocations> savedFiles_;
};

// An id of 0 means that nothing was played, so the ids must be nonzero and differ even for the
// same file. The third effect loops, so it has not run out by itself when it is stopped by its id.
TEST_F(AudioTest, EffectsPlayWithPitchPanAndGainOnTheDummyDevice) {
    Audio& audio = Audio::instance();
    if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    audio.preloadEffect("tone.wav");
    const unsigned first = audio.playEffect("tone.wav");
    const unsigned second = audio.playEffect("tone.wav", false, 2.0f, -1.0f, 0.5f);
    const unsigned third = audio.playEffect("tone.wav", true, 0.5f, 1.0f, 0.0f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(third, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.setEffectsVolume(0.3f);
    audio.stopEffect(third);
    audio.stopEffect(12345);  // unknown ids are ignored
    audio.stopAllEffects();
    audio.unloadEffect("tone.wav");
    EXPECT_NE(audio.playEffect("tone.wav"), 0u);  // loads again after an unload
    // The game's names keep the extension the sounds were first made in: the WAV plays.
    EXPECT_NE(audio.playEffect("tone.mp3", false, 1.5f), 0u);
}

// The skip comes before the capture of stderr starts, so a skipped test does not leave it
// captured. Both the effect and the music path are tried, with a file that is missing and one that
// exists but holds no sound.
TEST_F(AudioTest, MissingOrBrokenFilesSayWhichAndPlayNothing) {
    Audio& audio = Audio::instance();
    if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    testing::internal::CaptureStderr();
    audio.preloadEffect("missing.mp3");
    EXPECT_EQ(audio.playEffect("missing.mp3"), 0u);
    // A pitch other than 1 asks for changed samples, and a file that can't be read as sound must
    // fail there with 0 as well.
    EXPECT_EQ(audio.playEffect("broken.wav", false, 2.0f), 0u);
    audio.playMusic("missing-music.mp3");
    audio.playMusic("broken.wav");
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("missing.mp3"), std::string::npos);
    EXPECT_NE(messages.find("missing.wav"), std::string::npos);  // the file looked for
    EXPECT_NE(messages.find("broken.wav"), std::string::npos);
    EXPECT_NE(messages.find("missing-music.mp3"), std::string::npos);
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(AudioTest, MusicPlaysPausesAndStops) {
    Audio& audio = Audio::instance();
    if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    // Looped, because the tone lasts only a tenth of a second and could end by itself between the
    // checks. A paused piece counts as not playing.
    audio.playMusic("tone.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

// Does not skip without a device, since the volumes are plain state: 7 is cut to 1, -1 is raised
// to 0, and end() leaves them as they were. Both go back to 1 at the end for the tests that
// follow.
TEST_F(AudioTest, VolumesAreClampedAndKeptWithOrWithoutADevice) {
    Audio& audio = Audio::instance();
    audio.setMusicVolume(0.25f);
    audio.setEffectsVolume(7.0f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    audio.setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    audio.end();
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.25f);
    audio.setMusicVolume(1.0f);
    audio.setEffectsVolume(1.0f);
}

// With a driver that does not exist, the device cannot open: every call answers and does nothing.
TEST_F(AudioTest, WithoutADeviceEveryCallAnswers) {
    Audio& audio = Audio::instance();
    // Closes a device opened earlier, so that hasDevice below has to open one again and meets the
    // changed driver name.
    audio.end();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may not outlive the setenv call.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The capture starts before hasDevice, since that call makes the attempt to open and prints
    // the message.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.hasDevice());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("sound stays off"), std::string::npos);
    audio.preloadEffect("tone.wav");
    EXPECT_EQ(audio.playEffect("tone.wav", true, 2.0f, 0.5f, 0.5f), 0u);
    audio.playMusic("tone.wav");
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopMusic();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.stopEffect(1);
    audio.unloadEffect("tone.wav");
    audio.setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
    audio.setEffectsVolume(1.0f);
    // Ended before the old driver name returns, so that the next use starts over and does not keep
    // this failed attempt.
    audio.end();
    // A variable that was not set before is removed again; an empty value would not be the same.
    if (saved) {
        ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
}

// A program without sound forbids the device: an open one closes, none opens although the
// driver works, every call answers; allowed again, the device opens on the next play.
TEST_F(AudioTest, AForbiddenDeviceNeverOpens) {
    Audio& audio = Audio::instance();
    if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    audio.setDeviceAllowed(false);
    EXPECT_FALSE(audio.hasDevice());
    audio.preloadEffect("tone.wav");
    EXPECT_EQ(audio.playEffect("tone.wav"), 0u);
    audio.playMusic("tone.wav");
    EXPECT_FALSE(audio.isMusicPlaying());
    // Asked again after the calls above, to see that none of them opened the device.
    EXPECT_FALSE(audio.hasDevice());
    // The permission belongs to the shared object and must be given back. The checks before this
    // line don't end the test when they fail, so it is reached even then.
    audio.setDeviceAllowed(true);
    EXPECT_NE(audio.playEffect("tone.wav"), 0u);
    audio.end();
}

}  // namespace
