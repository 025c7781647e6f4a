#pragma once

#include "platform/audio/AudioDevice.h"

#include <map>

namespace skyhop {

// The headless device: it makes no sound, but keeps each voice "playing" for its clip's length
// on its own clock, so isPlaying answers as a real device would.
class RecordingAudioDevice : public AudioDevice {
public:
    void stop(Voice voice) override { voices_.erase(voice); }
    bool isPlaying(Voice voice) const override { return voices_.contains(voice); }
    void setVolume(Voice voice, float volume) override;
    void advance(float seconds) override;

    float volume(Voice voice) const;

protected:
    Voice startVoice(const AudioClip& clip, float volume, bool loop) override;

private:
    struct Playing {
        float remaining;
        float volume;
        bool loop;
    };
    std::map<Voice, Playing> voices_;
    Voice nextVoice_ = 0;
};

}  // namespace skyhop
