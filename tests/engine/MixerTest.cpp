#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundFile.h"

namespace {

using eng::Mixer;
using eng::Sound;

Sound mono(std::vector<std::int16_t> samples) { return Sound{std::move(samples), 1}; }

// `frames` stereo frames mixed from silence.
std::vector<float> mixed(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(2 * frames, 0.0f);
    mixer.mixInto(out.data(), frames);
    return out;
}

struct PanCase {
    const char* name;
    float volume;
    float pan;
    float left;
    float right;
};

class MixerPan : public ::testing::TestWithParam<PanCase> {};

// A mono sound goes to both sides; the pan lowers one side only, the volume both (linearly).
TEST_P(MixerPan, ScalesEachSide) {
    const PanCase& c = GetParam();
    const Sound half = mono({16384, 16384});
    Mixer mixer(4);
    const int voice = mixer.play(&half, false);
    ASSERT_EQ(voice, 0);
    mixer.setVolume(voice, c.volume);
    mixer.setPan(voice, c.pan);
    const std::vector<float> out = mixed(mixer, 2);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FLOAT_EQ(out[2 * frame], 0.5f * c.left) << frame;
        EXPECT_FLOAT_EQ(out[2 * frame + 1], 0.5f * c.right) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixerPan,
    ::testing::Values(PanCase{"centre", 1, 0, 1, 1}, PanCase{"left", 1, -1, 1, 0},
                      PanCase{"right", 1, 1, 0, 1}, PanCase{"halfRight", 1, 0.5f, 0.5f, 1},
                      PanCase{"quietLeft", 0.5f, -0.25f, 0.5f, 0.375f},
                      PanCase{"beyondLeft", 1, -7, 1, 0}, PanCase{"louderThanFull", 3, 0, 1, 1},
                      PanCase{"silent", 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PanCase>& param) { return std::string(param.param.name); });

TEST(MixerTest, VoicesAddUpAndTheSumIsClamped) {
    const Sound loud = mono({30000, -30000, 8192});
    const Sound stereo{{8192, -8192, 8192, -8192, 8192, -8192}, 2};
    Mixer mixer(2);
    ASSERT_EQ(mixer.play(&loud, false), 0);
    ASSERT_EQ(mixer.play(&stereo, false), 1);
    const std::vector<float> out = mixed(mixer, 3);
    const float quarter = 8192.0f / 32768;
    const float loudest = 30000.0f / 32768;
    EXPECT_FLOAT_EQ(out[0], 1.0f);               // loudest + a quarter, clamped to full scale
    EXPECT_FLOAT_EQ(out[1], loudest - quarter);  // the stereo sound keeps its sides
    EXPECT_FLOAT_EQ(out[2], -loudest + quarter);
    EXPECT_FLOAT_EQ(out[3], -1.0f);  // clamped
    EXPECT_FLOAT_EQ(out[4], 2 * quarter);
    EXPECT_FLOAT_EQ(out[5], 0.0f);
}

// A sound plays once and frees its voice at its end; a looping one starts again without a gap.
TEST(MixerTest, VoicesEndOrLoop) {
    const Sound three = mono({8192, 16384, 24576});
    Mixer mixer(2);
    const int once = mixer.play(&three, false);
    const int looping = mixer.play(&three, true);
    mixer.setPan(once, -1);    // once on the left only
    mixer.setPan(looping, 1);  // looping on the right only
    std::vector<float> out = mixed(mixer, 2);
    EXPECT_TRUE(mixer.isPlaying(once));
    out = mixed(mixer, 5);  // frame 2 of the sound, then past its end
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    for (int frame = 1; frame < 5; ++frame) EXPECT_FLOAT_EQ(out[2 * frame], 0.0f) << frame;
    EXPECT_FALSE(mixer.isPlaying(once));
    const std::vector<float> expected = {0.75f, 0.25f, 0.5f, 0.75f, 0.25f};
    for (int frame = 0; frame < 5; ++frame) EXPECT_FLOAT_EQ(out[2 * frame + 1], expected[frame]);
    EXPECT_TRUE(mixer.isPlaying(looping));
    // The freed voice is the first idle one again, at full volume and centred.
    EXPECT_EQ(mixer.play(&three, false), once);
    out = mixed(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f + 0.5f);  // the loop goes on beside it
    // An empty sound ends at once, even looping.
    const Sound empty = mono({});
    Mixer other(1);
    ASSERT_EQ(other.play(&empty, true), 0);
    EXPECT_FLOAT_EQ(mixed(other, 4)[0], 0.0f);
    EXPECT_FALSE(other.isPlaying(0));
}

// Paused voices are silent and busy; resumed, they go on where they were. A voice started while
// the others are paused plays.
TEST(MixerTest, PausedVoicesKeepTheirPlace) {
    const Sound ramp = mono({4096, 8192, 12288, 16384});
    Mixer mixer(2);
    ASSERT_EQ(mixer.play(&ramp, false), 0);
    mixed(mixer, 1);
    mixer.pauseAll();
    EXPECT_EQ(mixer.play(&ramp, false), 1);   // the paused voice is not free
    EXPECT_EQ(mixer.play(&ramp, false), -1);  // every voice busy
    std::vector<float> out = mixed(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.125f);  // only the new voice sounds
    mixer.resumeAll();
    out = mixed(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.25f);  // frame 1 of each
    mixer.stop(-1);
    EXPECT_FALSE(mixer.isPlaying(0));
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_EQ(mixer.play(nullptr, false), -1);
}

// Freeing a sound stops whatever plays it, music included, and nothing else.
TEST(MixerTest, StoppingASoundStopsEveryVoiceOfIt) {
    const Sound a = mono({8192, 8192});
    const Sound b = mono({16384, 16384});
    Mixer mixer(3);
    mixer.play(&a, true);
    mixer.play(&b, true);
    mixer.play(&a, false);
    mixer.playMusic(&a, true);
    mixer.stopSound(&a);
    EXPECT_FALSE(mixer.isPlaying(0));
    EXPECT_TRUE(mixer.isPlaying(1));
    EXPECT_FALSE(mixer.isPlaying(2));
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[0], 0.5f);
}

// The music has its own voice and volume; the volume outlasts the piece; pausing it silences it.
TEST(MixerTest, MusicHasItsOwnVoiceAndVolume) {
    const Sound piece = mono({16384, 16384, 16384});
    Mixer mixer(1);
    mixer.setMusicVolume(0.5f);
    mixer.playMusic(&piece, false);
    mixer.setVolume(0, 0.0f);  // an effect voice's volume does not touch the music
    EXPECT_TRUE(mixer.isMusicPlaying());
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[0], 0.25f);
    mixer.pauseMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[1], 0.0f);
    mixer.resumeMusic();
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[1], 0.25f);
    mixer.playMusic(&piece, true);
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[0], 0.25f);
    mixer.playMusic(nullptr, false);
    EXPECT_FALSE(mixer.isMusicPlaying());
}

TEST(SoundFileTest, TheShippedFileIsTheWavOfTheSameStem) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"button.mp3", "button.wav"},
                                                                    {"tone.wav", "tone.wav"},
                                                                    {"theme", "theme.wav"},
                                                                    {"a.b.ogg", "a.b.wav"},
                                                                    {"dir.x/tap", "dir.x/tap.wav"},
                                                                    {"sound/x.mp3", "sound/x.wav"},
                                                                    {"", ""},
                                                                    {".hidden", ".hidden"}};
    for (const auto& [name, file] : cases) EXPECT_EQ(eng::soundFileFor(name), file) << name;
}

}  // namespace
