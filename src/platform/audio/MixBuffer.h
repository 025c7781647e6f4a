#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/Wavetable.h"

#include <string>
#include <vector>

namespace skyhop {

// Where synthesised notes are summed before they become a clip. A looping buffer wraps the notes
// that run past its end round to its start, so a loop's tail flows into its head as it would
// when played again, and the seam cannot click.
class MixBuffer {
public:
    // One note: a smooth attack from silence, an optional exponential decay, a smooth release to
    // silence at its end, and an optional glide from another pitch.
    struct Note {
        double start = 0.0;      // seconds
        double length = 0.1;     // seconds, release included
        double frequency = 440.0;
        float amplitude = 1.0f;
        float attack = 0.005f;   // seconds
        float release = 0.02f;   // seconds
        float decay = 0.0f;      // time constant in seconds; 0 holds the level
        double glideFrom = 0.0;  // starting frequency; 0: no glide
        float glideTime = 0.0f;  // time constant of the glide in seconds
        float detune = 0.0f;     // a second voice this fraction sharper, for a wide pad
    };

    enum class Edges { Clip, Wrap };

    MixBuffer(double seconds, Edges edges, int sampleRate = AudioClip::defaultSampleRate);

    // How many samples a buffer of that many seconds holds.
    static std::size_t length(double seconds, int sampleRate = AudioClip::defaultSampleRate);

    void add(const Note& note, const Wavetable& wave);

    // The mix as 16-bit samples scaled so that its loudest sample is peak (0..1) of full scale.
    std::vector<std::int16_t> quantized(float peak) const;
    AudioClip toClip(std::string name, float peak) const;

    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::vector<float> samples_;
    Edges edges_;
    int sampleRate_;
};

// The frequency of a MIDI note number (69 is A 440 Hz).
double midiFrequency(int note);

}  // namespace skyhop
