#include "platform/audio/ClipSynth.h"

#include <array>
#include <vector>

namespace skyhop {

namespace {

using Note = MixBuffer::Note;
using Edges = MixBuffer::Edges;

// ---- the music: 12 bars of 4 beats at 80 beats a minute, in C major, played twice: once with
// the melody, once with a quiet arpeggio in its place, so the tune comes round only every 72 s.

constexpr double beat = 0.75;
constexpr double bar = 4 * beat;
constexpr int bars = 12;
constexpr double pass = bars * bar;

struct Chord {
    int bass;
    std::array<int, 4> pad;
};

// The last chord leans back to the first, so the loop turns round on a resolution.
constexpr std::array<Chord, bars> chords{{
    {48, {52, 55, 59, 60}},  // Cmaj7
    {45, {52, 55, 57, 60}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {43, {50, 55, 59, 64}},  // G6
    {48, {52, 55, 59, 60}},  // Cmaj7
    {40, {50, 55, 59, 62}},  // Em7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {43, {50, 55, 59, 62}},  // G
    {45, {52, 55, 57, 60}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {38, {53, 57, 60, 62}},  // Dm7
    {43, {50, 55, 60, 62}},  // Gsus4
}};

struct MelodyNote {
    int bar;
    double beat;
    double beats;
    int note;
};

// Two statements of one phrase and an answer that climbs and settles on D, a step above the
// E the loop begins on.
constexpr std::array<MelodyNote, 35> melody{{
    {0, 0, 1.5, 76},  {0, 1.5, 0.5, 74}, {0, 2, 2, 72},
    {1, 0, 1, 69},    {1, 1, 1, 72},     {1, 2, 2, 76},
    {2, 0, 1.5, 77},  {2, 1.5, 0.5, 76}, {2, 2, 2, 72},
    {3, 0, 2, 74},    {3, 2, 1, 71},     {3, 3, 1, 74},
    {4, 0, 1.5, 76},  {4, 1.5, 0.5, 79}, {4, 2, 2, 76},
    {5, 0, 1, 79},    {5, 1, 1, 76},     {5, 2, 2, 74},
    {6, 0, 1.5, 77},  {6, 1.5, 0.5, 76}, {6, 2, 2, 72},
    {7, 0, 3, 74},    {7, 3, 1, 71},
    {8, 0, 1, 72},    {8, 1, 1, 76},     {8, 2, 2, 81},
    {9, 0, 1.5, 79},  {9, 1.5, 0.5, 77}, {9, 2, 2, 76},
    {10, 0, 1, 74},   {10, 1, 1, 77},    {10, 2, 1, 81}, {10, 3, 1, 79},
    {11, 0, 2, 79},   {11, 2, 2, 74},
}};

void addChords(MixBuffer& mix, double from) {
    const Wavetable warm({1.0f, 0.3f, 0.12f, 0.05f});
    for (int i = 0; i < bars; ++i) {
        const Chord& chord = chords[static_cast<size_t>(i)];
        const double start = from + i * bar;
        // Each chord swells in slowly and rings on into the next one, so the changes are soft.
        for (const int note : chord.pad)
            mix.add({.start = start, .length = bar + 1.0, .frequency = midiFrequency(note), .amplitude = 0.2f,
                     .attack = 0.7f, .release = 1.0f, .detune = 0.003f},
                    warm);
        for (const double at : {0.0, 2 * beat})
            mix.add({.start = start + at, .length = 2 * beat + 0.3, .frequency = midiFrequency(chord.bass),
                     .amplitude = 0.45f, .attack = 0.04f, .release = 0.4f, .decay = 1.2f},
                    warm);
    }
}

// Eighth notes on the chord's own notes an octave up, soft enough to sit behind the pads.
void addArpeggio(MixBuffer& mix, double from) {
    const Wavetable bell({1.0f, 0.12f});
    constexpr std::array<size_t, 8> pattern{0, 1, 2, 3, 2, 1, 2, 3};
    for (int i = 0; i < bars; ++i) {
        const Chord& chord = chords[static_cast<size_t>(i)];
        for (size_t step = 0; step < pattern.size(); ++step)
            mix.add({.start = from + i * bar + static_cast<double>(step) * beat / 2, .length = beat,
                     .frequency = midiFrequency(chord.pad[pattern[step]] + 12), .amplitude = 0.1f, .attack = 0.01f,
                     .release = 0.3f, .decay = 0.7f},
                    bell);
    }
}

void addMelody(MixBuffer& mix) {
    const Wavetable soft({1.0f, 0.25f, 0.08f});
    for (const MelodyNote& note : melody)
        mix.add({.start = note.bar * bar + note.beat * beat, .length = note.beats * beat + 0.35,
                 .frequency = midiFrequency(note.note), .amplitude = 0.35f, .attack = 0.03f, .release = 0.3f,
                 .decay = 1.0f},
                soft);
}

void addBounce(MixBuffer& mix) {
    const Wavetable round({1.0f, 0.3f, 0.08f});
    mix.add({.length = 0.22, .frequency = 72.0, .attack = 0.004f, .release = 0.06f, .decay = 0.07f,
             .glideFrom = 190.0, .glideTime = 0.035f},
            round);
}

void addGem(MixBuffer& mix) {
    const Wavetable sine({1.0f});
    // Bell-like: a few partials, the higher ones dying first; a second strike a fifth above.
    struct Partial {
        double ratio;
        float amplitude;
        float decay;
    };
    struct Strike {
        double start;
        int note;
        float level;
    };
    constexpr std::array<Partial, 3> partials{{{1.0, 1.0f, 0.16f}, {2.0, 0.4f, 0.08f}, {3.01, 0.18f, 0.05f}}};
    constexpr std::array<Strike, 2> strikes{{{0.0, 88, 1.0f}, {0.06, 95, 0.6f}}};  // E6, B6
    for (const Strike& strike : strikes)
        for (const Partial& partial : partials)
            mix.add({.start = strike.start, .length = 0.55, .frequency = midiFrequency(strike.note) * partial.ratio,
                     .amplitude = strike.level * partial.amplitude, .attack = 0.002f, .release = 0.1f,
                     .decay = partial.decay},
                    sine);
}

void addWin(MixBuffer& mix) {
    const Wavetable bright({1.0f, 0.35f, 0.15f, 0.05f});
    constexpr std::array<int, 4> arpeggio{72, 76, 79, 84};  // C E G C
    for (size_t i = 0; i < arpeggio.size(); ++i) {
        const bool last = i + 1 == arpeggio.size();
        mix.add({.start = 0.1 * static_cast<double>(i), .length = last ? 0.8 : 0.45,
                 .frequency = midiFrequency(arpeggio[i]), .attack = 0.006f, .release = last ? 0.3f : 0.12f,
                 .decay = last ? 0.4f : 0.25f},
                bright);
    }
}

void addLose(MixBuffer& mix) {
    const Wavetable mellow({1.0f, 0.2f, 0.05f});
    constexpr std::array<int, 4> phrase{67, 65, 63, 60};  // G F E-flat C
    for (size_t i = 0; i < phrase.size(); ++i) {
        const bool last = i + 1 == phrase.size();
        const double frequency = midiFrequency(phrase[i]);
        // The last note sags a little as it fades.
        mix.add({.start = 0.2 * static_cast<double>(i), .length = last ? 0.85 : 0.4,
                 .frequency = last ? frequency * 0.97 : frequency, .amplitude = 1.0f, .attack = 0.02f,
                 .release = last ? 0.4f : 0.12f, .decay = last ? 0.5f : 0.3f,
                 .glideFrom = last ? frequency : 0.0, .glideTime = 0.35f},
                mellow);
    }
}

void addMusic(MixBuffer& mix) {
    addChords(mix, 0.0);
    addMelody(mix);
    addChords(mix, pass);
    addArpeggio(mix, pass);
}

MixBuffer mixed(const ClipSynth::Score& score) {
    MixBuffer mix(score.seconds, score.edges);
    score.addNotes(mix);
    return mix;
}

}  // namespace

const ClipSynth::Score ClipSynth::bounce{"bounce", 0.24, Edges::Clip, 0.55f, addBounce};
const ClipSynth::Score ClipSynth::gem{"gem", 0.62, Edges::Clip, 0.4f, addGem};
const ClipSynth::Score ClipSynth::win{"win", 1.15, Edges::Clip, 0.45f, addWin};
const ClipSynth::Score ClipSynth::lose{"lose", 1.5, Edges::Clip, 0.4f, addLose};
const ClipSynth::Score ClipSynth::music{"music", 2 * pass, Edges::Wrap, 0.4f, addMusic};

AudioClip ClipSynth::synthesize(const Score& score) { return mixed(score).toClip(score.name, score.peak); }

AudioClipRef ClipSynth::whenNeeded(const Score& score) {
    return std::make_shared<const AudioClip>(score.name, MixBuffer::length(score.seconds),
                                             [&score] { return mixed(score).quantized(score.peak); });
}

}  // namespace skyhop
