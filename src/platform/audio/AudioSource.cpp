/*
 * Tracks the voices a source has started on the device: one for its own clip and a list for
 * layered one-shots. Finished one-shots are dropped when another is played or isPlaying is asked.
 * Stopping ends both kinds.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Services.h"

namespace skyhop {

AudioDevice& AudioSource::device() const { return services().get<AudioDevice>(); }

void AudioSource::play() {
    if (!clip) return;
    // Once voice_ is overwritten, nothing here could stop the earlier voice.
    if (voice_ != AudioDevice::noVoice) device().stop(voice_);
    voice_ = device().play(*clip, volume_, loop);
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    forgetFinishedVoices();
    // A source volume of 0.5 with a scale of 0.5 hands the device 0.25.
    oneShots_.push_back(device().play(oneShot, volume_ * volumeScale, false));
}

void AudioSource::stop() {
    if (voice_ != AudioDevice::noVoice) device().stop(voice_);
    voice_ = AudioDevice::noVoice;
    for (AudioDevice::Voice voice : oneShots_) device().stop(voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    forgetFinishedVoices();
    return (voice_ != AudioDevice::noVoice && device().isPlaying(voice_)) || !oneShots_.empty();
}

void AudioSource::setVolume(float volume) {
    volume_ = volume;
    // One-shots already sounding keep the volume they started with.
    if (voice_ != AudioDevice::noVoice) device().setVolume(voice_, volume);
}

void AudioSource::forgetFinishedVoices() const {
    std::erase_if(oneShots_, [&](AudioDevice::Voice voice) { return !device().isPlaying(voice); });
}

}  // namespace skyhop
