#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

#include <vector>

namespace skyhop {

// Plays clips from an object: play() restarts the source's own clip, playOneShot() layers a
// clip over whatever is sounding. Volume is the source's; the device applies the master volume.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipRef clip, float volume = 1.0f, bool loop = false)
        : clip(std::move(clip)), loop(loop), volume_(volume) {}
    // A copy plays nothing yet.
    AudioSource(const AudioSource& other) : ComponentOf(other), clip(other.clip), loop(other.loop), volume_(other.volume_) {}

    void play();
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void stop();
    bool isPlaying() const;

    float volume() const { return volume_; }
    void setVolume(float volume);

    void onDestroy() override { stop(); }

    AudioClipRef clip;
    bool loop = false;

private:
    AudioDevice& device() const;
    void forgetFinishedVoices() const;

    float volume_ = 1.0f;
    AudioDevice::Voice voice_ = AudioDevice::noVoice;
    mutable std::vector<AudioDevice::Voice> oneShots_;
};

}  // namespace skyhop
