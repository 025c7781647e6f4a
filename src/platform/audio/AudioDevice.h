#pragma once

#include "platform/audio/AudioClip.h"

#include <map>
#include <string>
#include <string_view>

namespace skyhop {

// Where sounds go: voices that play a clip once or in a loop, under one master volume. Every
// device counts the plays of each clip, so tests can ask what was heard.
class AudioDevice {
public:
    using Voice = int;
    static constexpr Voice noVoice = -1;

    virtual ~AudioDevice() = default;

    // Starts the clip on a free voice; a new play never cuts off one still sounding.
    Voice play(const AudioClip& clip, float volume, bool loop);
    virtual void stop(Voice voice) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    virtual void setVolume(Voice voice, float volume) = 0;

    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    // The sound effects' share, under the master volume: it scales every voice started after it
    // that plays once (the effects; the music is the looping voice, and stays as it is).
    float effectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume) { effectsVolume_ = volume; }

    // Real time passed, for devices that keep their own clock.
    virtual void advance(float /*seconds*/) {}

    int playCount(std::string_view clipName) const;

protected:
    virtual Voice startVoice(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void masterVolumeChanged() {}

private:
    float masterVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<std::string, int, std::less<>> playCounts_;
};

}  // namespace skyhop
