/*
 * Keeps the volumes, gains and effect ids, and passes the playing itself to an AudioDevice that
 * opens on demand. Calls that start or load something go through device(), which may open it;
 * pausing, stopping and volume changes use device_ directly, so they never open one just to do
 * nothing. The per-channel vectors are sized when the device opens and emptied in end().
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Volumes and gains 0..1; not a number counts as full.
float unitOrFull(float value) { return std::isnan(value) ? 1 : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() = default;

// Frees the sounds while the process still runs the sanitizers' bookkeeping; the device closes too.
Audio::~Audio() { end(); }

AudioDevice* Audio::device() {
    // A failed opening is remembered too, so a machine without sound does not retry on every
    // effect; end() clears the flag and permits a new try.
    if (deviceTried_ || !deviceAllowed_) return device_.get();
    deviceTried_ = true;
    device_ = openAudioDevice();
    if (!device_) return nullptr;
    const auto channels = static_cast<std::size_t>(std::max(device_->channelCount(), 0));
    channelIds_.assign(channels, 0);
    channelGains_.assign(channels, 1);
    // Hands over a volume that was set while no device was open.
    device_->setMusicVolume(musicVolume_);
    return device_.get();
}

bool Audio::hasDevice() { return device() != nullptr; }

void Audio::setDeviceAllowed(bool allowed) {
    // Closing also resets deviceTried_, so allowing the device again later lets the next play open
    // it.
    if (!allowed) end();
    deviceAllowed_ = allowed;
}

void Audio::playMusic(const std::string& file, bool loop) {
    AudioDevice* open = device();
    if (!open) return;
    open->setMusicVolume(musicVolume_);
    open->playMusic(file, loop);
}

void Audio::pauseMusic() {
    if (device_) device_->pauseMusic();
}

void Audio::resumeMusic() {
    if (device_) device_->resumeMusic();
}

void Audio::stopMusic() {
    if (device_) device_->stopMusic();
}

bool Audio::isMusicPlaying() const { return device_ && device_->isMusicPlaying(); }

void Audio::preloadEffect(const std::string& file) {
    if (AudioDevice* open = device()) open->loadEffect(file);
}

void Audio::unloadEffect(const std::string& file) {
    if (device_) device_->unloadEffect(file);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioDevice* open = device();
    if (!open) return 0;
    const int channel = open->playEffect(file, loop, pitch);
    // Covers the device's -1 for nothing played and keeps the index within the vectors.
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelIds_.size()) return 0;
    const auto slot = static_cast<std::size_t>(channel);
    channelGains_[slot] = unitOrFull(gain);
    // The device starts an effect at full volume, so the real one is set right after: gain 0.5
    // with an effects volume of 0.5 gives 0.25.
    open->setChannelVolume(channel, channelGains_[slot] * effectsVolume_);
    open->setChannelPan(channel, std::isnan(pan) ? 0 : std::clamp(pan, -1.0f, 1.0f));
    const unsigned id = nextId_++;
    // 0 means that nothing plays, so the counter skips it when it wraps round.
    if (nextId_ == 0) nextId_ = 1;
    channelIds_[slot] = id;
    return id;
}

void Audio::stopEffect(unsigned id) {
    if (!device_ || id == 0) return;
    for (std::size_t channel = 0; channel < channelIds_.size(); ++channel) {
        // Reusing a channel overwrites its id, so the id of an effect that was replaced there
        // matches nothing and cannot stop the newer one.
        if (channelIds_[channel] == id) {
            channelIds_[channel] = 0;
            device_->stopChannel(static_cast<int>(channel));
        }
    }
}

void Audio::pauseAllEffects() {
    if (device_) device_->pauseChannels();
}

void Audio::resumeAllEffects() {
    if (device_) device_->resumeChannels();
}

void Audio::stopAllEffects() {
    if (device_) device_->stopChannel(-1);
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = unitOrFull(volume);
    if (device_) device_->setMusicVolume(musicVolume_);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = unitOrFull(volume);
    if (!device_) return;
    // Scales from the stored gains, not from the last result, so turning the volume to 0 and up
    // again restores the balance between effects.
    for (std::size_t channel = 0; channel < channelGains_.size(); ++channel)
        device_->setChannelVolume(static_cast<int>(channel),
                                  channelGains_[channel] * effectsVolume_);
}

void Audio::end() {
    device_.reset();  // stops everything and frees every sound before the device closes
    channelIds_.clear();
    channelGains_.clear();
    nextId_ = 1;
    deviceTried_ = false;
}

}  // namespace eng
