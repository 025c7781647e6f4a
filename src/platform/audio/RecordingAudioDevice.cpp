/*
 * Keeps voices in a map instead of sounding them: startVoice files each under a new number with
 * its clip's duration, and advance counts that down.
 */
#include "platform/audio/RecordingAudioDevice.h"

namespace skyhop {

AudioDevice::Voice RecordingAudioDevice::startVoice(const AudioClip& clip, float volume, bool loop) {
    const Voice voice = nextVoice_++;
    voices_[voice] = {clip.duration(), volume, loop};
    return voice;
}

void RecordingAudioDevice::setVolume(Voice voice, float volume) {
    if (auto found = voices_.find(voice); found != voices_.end()) found->second.volume = volume;
}

float RecordingAudioDevice::volume(Voice voice) const {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? 0.0f : found->second.volume;
}

void RecordingAudioDevice::advance(float seconds) {
    for (auto& [voice, playing] : voices_) playing.remaining -= seconds;
    // A loop's remaining time also falls below zero, but is ignored, so a loop lasts until stop
    // erases it.
    std::erase_if(voices_, [](const auto& entry) { return !entry.second.loop && entry.second.remaining <= 0.0f; });
}

}  // namespace skyhop
