/*
 * Renders notes into a float buffer and turns the sum into 16-bit samples. For each note, add
 * builds an Envelope and an Oscillator and adds their product to what the buffer already holds, so
 * notes may overlap. Nothing is limited while mixing; quantized finds the loudest sum afterwards
 * and scales the whole mix by it.
 */
#include "platform/audio/MixBuffer.h"

#include <algorithm>
#include <cmath>

namespace skyhop {

namespace {

long toSamples(double seconds, int sampleRate) { return std::lround(seconds * sampleRate); }

// Zero slope at both ends: a fade shaped like this starts and ends without a corner.
float smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

// The smooth fades at both ends of a note, in samples.
class Envelope {
public:
    // attack and release must be at least 1, as both are divided by here; add raises shorter ones
    // to 1.
    Envelope(long length, long attack, long release)
        : length_(length), attack_(attack), release_(release), perAttack_(1.0f / static_cast<float>(attack)),
          perRelease_(1.0f / static_cast<float>(release)) {}

    // The fades multiply, so a note shorter than attack plus release still begins and ends at zero
    // but never reaches full level. The last index, length_ - 1, has untilEnd 0 and is silent.
    float at(long index) const {
        float level = 1.0f;
        if (index < attack_) level *= smoothstep(static_cast<float>(index) * perAttack_);
        const long untilEnd = length_ - 1 - index;
        if (untilEnd < release_) level *= smoothstep(static_cast<float>(untilEnd) * perRelease_);
        return level;
    }

private:
    long length_, attack_, release_;
    float perAttack_, perRelease_;
};

// A note's tone sample by sample: its wave at a pitch that may glide, at a level that may decay.
class Oscillator {
public:
    // Decay and glide become factors applied once per sample, which leave 1/e (about 37%) after
    // their time constant. Gliding from 200 Hz to 100 Hz starts with an offset of 100 Hz, and
    // after glideTime about 37 Hz of it is left.
    Oscillator(const MixBuffer::Note& note, const Wavetable& wave, int sampleRate)
        : wave_(wave),
          frequency_(static_cast<float>(note.frequency)),
          step_(Wavetable::phaseStep(note.frequency, sampleRate)),
          detunedStep_(Wavetable::phaseStep(note.frequency * (1.0 + note.detune), sampleRate)),
          stepPerHertz_(4294967296.0f / static_cast<float>(sampleRate)),
          level_(note.amplitude),
          decayFactor_(note.decay > 0.0f ? std::exp(-1.0f / (note.decay * static_cast<float>(sampleRate))) : 1.0f),
          glides_(note.glideFrom > 0.0 && note.glideTime > 0.0f),
          glide_(glides_ ? static_cast<float>(note.glideFrom - note.frequency) : 0.0f),
          glideFactor_(glides_ ? std::exp(-1.0f / (note.glideTime * static_cast<float>(sampleRate))) : 0.0f),
          detuned_(note.detune != 0.0f) {}

    float next() {
        float value = wave_.at(phase_);
        if (detuned_) value = 0.5f * (value + wave_.at(detunedPhase_));
        value *= level_;
        // The 32-bit phase overflows exactly at one full cycle, so it needs no wrapping of its
        // own. While gliding, the step is worked out anew for each sample.
        phase_ += glides_ ? static_cast<std::uint32_t>((frequency_ + glide_) * stepPerHertz_) : step_;
        detunedPhase_ += detunedStep_;
        level_ *= decayFactor_;
        glide_ *= glideFactor_;
        return value;
    }

private:
    const Wavetable& wave_;
    float frequency_;
    std::uint32_t step_, detunedStep_;
    float stepPerHertz_;
    float level_, decayFactor_;
    bool glides_;
    float glide_, glideFactor_;
    bool detuned_;
    std::uint32_t phase_ = 0, detunedPhase_ = 0;
};

}  // namespace

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
double midiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

MixBuffer::MixBuffer(double seconds, Edges edges, int sampleRate)
    : samples_(length(seconds, sampleRate)), edges_(edges), sampleRate_(sampleRate) {}

std::size_t MixBuffer::length(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::max(0L, toSamples(seconds, sampleRate)));
}

void MixBuffer::add(const Note& note, const Wavetable& wave) {
    const long size = static_cast<long>(samples_.size());
    const long start = toSamples(note.start, sampleRate_);
    // A clipped note is shortened before its envelope is built, so its release still ends on the
    // buffer's last sample. One that starts at or past the end gets no length and is dropped.
    const long length = edges_ == Edges::Wrap ? toSamples(note.length, sampleRate_)
                                              : std::min(toSamples(note.length, sampleRate_), size - start);
    if (size == 0 || length <= 0) return;
    const Envelope envelope(length, std::max(1L, toSamples(note.attack, sampleRate_)),
                            std::max(1L, toSamples(note.release, sampleRate_)));
    Oscillator oscillator(note, wave, sampleRate_);
    long i = 0;
    // In runs that need no wrap test: a wrapping note carries on at the buffer's start.
    for (long at = start % size; i < length; at = 0) {
        float* out = samples_.data() + at;
        // With size 100, start 90 and length 30, the first run covers i 0 to 9 at the buffer's
        // end, the second i 10 to 29 from its start.
        const long runEnd = std::min(length, i + size - at);
        for (; i < runEnd; ++i) *out++ += oscillator.next() * envelope.at(i);
    }
}

std::vector<std::int16_t> MixBuffer::quantized(float peak) const {
    float loudest = 0.0f;
    for (const float value : samples_) loudest = std::max(loudest, std::abs(value));
    // A silent mix gets scale 0 rather than a division by zero. With loudest 2.0 and peak 0.5 the
    // scale is 8191.75.
    const float scale = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
    std::vector<std::int16_t> scaled;
    scaled.reserve(samples_.size());
    for (const float value : samples_) scaled.push_back(static_cast<std::int16_t>(std::lrint(value * scale)));
    return scaled;
}

AudioClip MixBuffer::toClip(std::string name, float peak) const {
    return AudioClip(std::move(name), quantized(peak), sampleRate_);
}

}  // namespace skyhop
