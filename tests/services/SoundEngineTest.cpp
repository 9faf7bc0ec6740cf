/*
 * Checks how the sound engine turns its two switches, effects and music, into calls on an audio
 * player. The player writes each call as a line of text into a shared log, and the tests compare
 * these lines in order. Requests made while a switch is off are refused, queued or remembered, and
 * switching on carries out what was waiting. The effects switch is also reported to the host
 * bridge, which the fixture replaces with a recording one.
 */
#include <gtest/gtest.h>

#include "services/SoundEngine.h"
#include "tests/services/support/RecordingAudioPlayer.h"
#include "tests/services/support/RecordingHostBridge.h"

namespace {

using Log = RecordingAudioPlayer::Log;

class SoundEngineTest : public testing::Test {
  protected:
    // The order of these members matters: the log must exist before the engine's player takes its
    // copy of the pointer. Members are destroyed in reverse, so the engine goes first, while the
    // host and the log are still there.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    ScopedRecordingHostBridge host;
    SoundEngine sound{std::make_unique<RecordingAudioPlayer>(log)};

    // Returns the lines so far and leaves the log empty, so each comparison covers just the calls
    // since the last one.
    Log takeLog() { return std::exchange(*log, {}); }
};

TEST_F(SoundEngineTest, BothSwitchesStartOff) {
    EXPECT_FALSE(sound.isSoundEnabled());
    EXPECT_FALSE(sound.isMusicEnabled());
    EXPECT_TRUE(log->empty());
}

TEST_F(SoundEngineTest, WhileOffEffectsAreSilentAndPreloadsWait) {
    // An id of 0 means that nothing was played.
    EXPECT_EQ(sound.playEffect("button.mp3"), 0u);
    sound.preloadEffect("fly.mp3");
    sound.preloadEffect("right.mp3");
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(sound.getPendingEffects(), (std::vector<std::string>{"fly.mp3", "right.mp3"}));

    sound.enableSound(true);
    // The volume is set before the waiting preloads run, and these keep the order in which they
    // were asked for. The queue is then empty, so they are not loaded again at the next switch.
    EXPECT_EQ(takeLog(),
              (Log{"setEffectsVolume 1", "preloadEffect fly.mp3", "preloadEffect right.mp3"}));
    EXPECT_TRUE(sound.getPendingEffects().empty());

    sound.preloadEffect("win.mp3");  // on: at once
    EXPECT_NE(sound.playEffect("button.mp3"), 0u);
    sound.playEffect("hint.mp3", 1.5f, -0.5f, 0.25f);
    EXPECT_EQ(takeLog(), (Log{"preloadEffect win.mp3", "playEffect button.mp3 1 0 1",
                              "playEffect hint.mp3 1.5 -0.5 0.25"}));

    sound.enableSound(false);
    EXPECT_EQ(takeLog(), (Log{"setEffectsVolume 0"}));
    EXPECT_EQ(sound.playEffect("button.mp3"), 0u);
    EXPECT_TRUE(log->empty());
}

TEST_F(SoundEngineTest, TheHostHearsEverySwitchEvenWhenUnchanged) {
    sound.enableSound(false);
    sound.enableSound(false);
    sound.enableSound(true);
    sound.enableSound(true);
    std::vector<std::string> told;
    // The host is told on each of the four calls, while the player hears of one: the engine starts
    // off, so both calls with false change nothing, and the second true repeats the first.
    for (const auto& call : host->callsOf("enableAdsSound")) told.push_back(call.args.at(0));
    EXPECT_EQ(told, (std::vector<std::string>{"false", "false", "true", "true"}));
    EXPECT_EQ(takeLog(), (Log{"setEffectsVolume 1"}));  // only the real change reaches audio
}

TEST_F(SoundEngineTest, PausingEffectsNeedsSoundOn) {
    sound.pauseAllEffects();
    sound.resumeAllEffects();
    EXPECT_FALSE(sound.areEffectsPaused());
    EXPECT_TRUE(log->empty());

    sound.enableSound(true);
    // Drops the volume line written by the switch, so the later comparison holds just the pause
    // and resume lines.
    takeLog();
    sound.pauseAllEffects();
    // A repeated pause or resume is not passed on: four calls give two lines.
    sound.pauseAllEffects();
    EXPECT_TRUE(sound.areEffectsPaused());
    sound.resumeAllEffects();
    sound.resumeAllEffects();
    EXPECT_EQ(takeLog(), (Log{"pauseAllEffects", "resumeAllEffects"}));
}

TEST_F(SoundEngineTest, SwitchingSoundOnResumesPausedEffects) {
    sound.enableSound(true);
    sound.pauseAllEffects();
    // Switching off does not clear the paused state, so the next switch on has something to
    // resume.
    sound.enableSound(false);
    takeLog();
    sound.enableSound(true);
    EXPECT_EQ(takeLog(), (Log{"setEffectsVolume 1", "resumeAllEffects"}));
    EXPECT_FALSE(sound.areEffectsPaused());
}

TEST_F(SoundEngineTest, MusicFollowsItsSwitch) {
    // An empty name is ignored and leaves nothing to start later. The preload and the play request
    // below are kept until music is switched on.
    sound.playBackgroundMusic("", true);
    sound.preloadBackgroundMusic("theme.mp3");
    sound.playBackgroundMusic("theme.mp3", false);
    EXPECT_TRUE(log->empty());  // remembered, not started while off

    sound.enableMusic(true);
    EXPECT_EQ(takeLog(),
              (Log{"setMusicVolume 0.7", "preloadMusic theme.mp3", "playMusic theme.mp3 once"}));

    sound.enableMusic(false);
    EXPECT_TRUE(sound.isMusicPaused());
    EXPECT_EQ(takeLog(), (Log{"setMusicVolume 0", "pauseMusic"}));

    sound.enableMusic(true);  // paused music resumes rather than restarting
    EXPECT_FALSE(sound.isMusicPaused());
    EXPECT_EQ(takeLog(), (Log{"setMusicVolume 0.7", "resumeMusic"}));

    // Music is already on, so this adds no line. The repeated pause and resume calls are likewise
    // passed on once each.
    sound.enableMusic(true);
    sound.pauseBackgroundMusic();
    sound.pauseBackgroundMusic();
    sound.resumeBackgroundMusic();
    sound.resumeBackgroundMusic();
    EXPECT_EQ(takeLog(), (Log{"pauseMusic", "resumeMusic"}));

    sound.playBackgroundMusic("other.mp3", true);
    EXPECT_EQ(takeLog(), (Log{"playMusic other.mp3 loop"}));
}

TEST_F(SoundEngineTest, MusicChannelIgnoresPauseWhileOff) {
    sound.playBackgroundMusic("theme.mp3", true);
    sound.pauseBackgroundMusic();
    sound.resumeBackgroundMusic();
    // A pause while off is not remembered; if it were, the music could come back paused when
    // switched on.
    EXPECT_FALSE(sound.isMusicPaused());
    EXPECT_TRUE(log->empty());
    sound.enableMusic(false);  // unchanged: nothing happens
    EXPECT_TRUE(log->empty());
}

TEST(SoundEngineInstanceTest, DestroyingTheInstanceEndsTheAudio) {
    auto log = std::make_shared<Log>();
    // The instance owns the player, and the player shares the log, so the log can still be read
    // after both are gone. The raw pointer is valid until destroyInstance.
    SoundEngine* sound = SoundEngine::resetInstance(std::make_unique<RecordingAudioPlayer>(log));
    EXPECT_EQ(SoundEngine::getInstance(), sound);
    SoundEngine::destroyInstance();
    EXPECT_EQ(*log, (Log{"end"}));
    SoundEngine::destroyInstance();  // nothing left to end
    EXPECT_EQ(log->size(), 1u);
}

}  // namespace
