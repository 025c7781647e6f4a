/*
 * Counts plays by clip name and applies the effects volume to voices that play once, then leaves
 * the sounding to the device's own startVoice.
 */
#include "platform/audio/AudioDevice.h"

namespace skyhop {

AudioDevice::Voice AudioDevice::play(const AudioClip& clip, float volume, bool loop) {
    ++playCounts_[clip.name()];
    return startVoice(clip, loop ? volume : volume * effectsVolume_, loop);
}

void AudioDevice::setMasterVolume(float volume) {
    masterVolume_ = volume;
    // Called after the value is stored, so an override can read the new volume.
    masterVolumeChanged();
}

int AudioDevice::playCount(std::string_view clipName) const {
    const auto found = playCounts_.find(clipName);
    return found == playCounts_.end() ? 0 : found->second;
}

}  // namespace skyhop
