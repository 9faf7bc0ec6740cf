#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/AudioPlayer.h"

// An audio player for tests: writes every call as one line ("playEffect a.mp3 1 0 1") into a
// log that outlives the player, so that a test can read it after the sound engine has gone.
class RecordingAudioPlayer : public AudioPlayer {
  public:
    using Log = std::vector<std::string>;

    explicit RecordingAudioPlayer(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    void preloadMusic(const std::string& file) override { write("preloadMusic " + file); }
    void playMusic(const std::string& file, bool loop) override {
        write("playMusic " + file + (loop ? " loop" : " once"));
    }
    void pauseMusic() override { write("pauseMusic"); }
    void resumeMusic() override { write("resumeMusic"); }
    void setMusicVolume(float volume) override { write("setMusicVolume " + number(volume)); }
    void preloadEffect(const std::string& file) override { write("preloadEffect " + file); }
    unsigned playEffect(const std::string& file, float pitch, float pan, float gain) override {
        write("playEffect " + file + " " + number(pitch) + " " + number(pan) + " " + number(gain));
        return ++lastId_;
    }
    void pauseAllEffects() override { write("pauseAllEffects"); }
    void resumeAllEffects() override { write("resumeAllEffects"); }
    void setEffectsVolume(float volume) override { write("setEffectsVolume " + number(volume)); }
    void end() override { write("end"); }

  private:
    static std::string number(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    void write(std::string line) { log_->push_back(std::move(line)); }

    std::shared_ptr<Log> log_;
    unsigned lastId_ = 0;
};
