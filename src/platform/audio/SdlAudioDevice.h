#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace skyhop {

class Log;

// The sound card, through SDL_mixer. Each voice is a mixer channel; looping clips (the music) go
// to channels kept for them, one-shots to any free channel, and the channels grow rather than
// cut off a sound still playing. A clip whose samples are not made yet is synthesised on a thread
// of its own while its voice waits, playing but silent, and starts on the first frame after they
// are ready, so no frame waits for a long clip. Only one may be open at a time, as SDL_mixer has
// one mixer.
class SdlAudioDevice : public AudioDevice {
public:
    struct Options {
        bool muted = false;     // plays nothing, but counts and tracks every voice as usual
        int channels = 32;      // the first loopChannels of them kept for looping clips
        int loopChannels = 2;
        int bufferFrames = 1024;
    };

    // Opens the default output device; throws std::runtime_error with SDL's reason when there is
    // none.
    explicit SdlAudioDevice(Options options);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The sound card; the silent recording device when muted (no card is opened then) or when the
    // card cannot be opened, with one warning that the game plays without sound.
    static std::unique_ptr<AudioDevice> openOrSilent(Options options, Log& log);

    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;
    // Starts the waiting voices whose samples are ready.
    void advance(float seconds) override;

    // The level the mixer applies to the voice now, 0..1: its own volume times the master
    // volume, 0 when muted; 0 for a voice no longer playing or still waiting for its samples.
    float mixVolume(Voice voice) const;
    bool isWaiting(Voice voice) const;
    int channelCount() const { return static_cast<int>(channels_.size()); }

protected:
    Voice startVoice(const AudioClip& clip, float volume, bool loop) override;
    void masterVolumeChanged() override;

private:
    // What a mixer channel plays: the voice started on it last, so that a voice whose channel
    // has gone on to another sound no longer counts as playing.
    struct Channel {
        Voice voice = noVoice;
        float volume = 1.0f;
    };
    // A voice started before its clip's samples were made; the copy shares them as they come.
    struct Waiting {
        Voice voice;
        AudioClip clip;
        float volume;
        bool loop;
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    // A clip converted to the device's format. The chunk points into samples without owning
    // them, so it is declared after them and freed first.
    struct Converted {
        std::vector<std::int16_t> source;
        int sourceRate = 0;
        std::vector<std::uint8_t> samples;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;

        bool converts(const AudioClip& clip) const {
            return sourceRate == clip.sampleRate() && source == clip.samples();
        }
    };

    Voice startOnChannel(Voice voice, const AudioClip& clip, float volume, bool loop);
    Mix_Chunk* chunkFor(const AudioClip& clip);
    Converted convert(const AudioClip& clip) const;
    int freeChannel(bool loop);
    int channelOf(Voice voice) const;
    void applyVolume(int channel);

    Options options_;
    std::vector<Channel> channels_;
    std::vector<Waiting> waiting_;
    std::map<std::string, Converted, std::less<>> chunks_;
    Voice nextVoice_ = 0;
};

}  // namespace skyhop
