/*
 * Checks the sound-building parts from the bottom up: Wavetable gives one period of a wave by
 * phase, midiFrequency turns note numbers into pitch, and MixBuffer places notes in time and turns
 * the sum into an AudioClip. Most MixBuffer cases run at 1000 samples a second, so a time in
 * seconds times 1000 is the sample to look at. Tones of 250 Hz, a quarter of that rate, put crests
 * on known samples, where the envelope can be read directly.
 */
#include "platform/audio/MixBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace skyhop {
namespace {

constexpr int rate = 1000;  // a slow rate keeps sample positions easy to name

TEST(Wavetable, SineTableFollowsTheSineAtAnyPhase) {
    const Wavetable sine({1.0f});
    for (const double turn : {0.0, 0.125, 0.25, 0.4, 0.5, 0.75, 0.99}) {
        // A whole turn is 2^32 phase units, so 0.25 becomes 1073741824. The turns listed stay
        // below 1, since a full turn would not fit in 32 bits.
        const auto phase = static_cast<std::uint32_t>(turn * 4294967296.0);
        EXPECT_NEAR(sine.at(phase), std::sin(2.0 * 3.14159265358979 * turn), 1e-4) << turn;
    }
}

TEST(Wavetable, HarmonicsAreScaledToAPeakOfOne) {
    const Wavetable rich({1.0f, 0.5f, 0.25f});
    float peak = 0.0f;
    // 4096 steps of 2^20 cover exactly one turn without repeating a phase.
    for (std::uint32_t step = 0; step < 4096u; ++step) peak = std::max(peak, std::abs(rich.at(step << 20)));
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
}

TEST(Wavetable, PhaseStepTurnsOnceAPeriod) {
    const std::uint32_t step = Wavetable::phaseStep(441.0, 44100);
    // 100 samples make one period of 441 Hz: the phase comes back to where it began.
    const std::uint32_t afterOnePeriod = step * 100u;
    // The phase wraps at 2^32, so it may end just short of zero or just past it; the smaller of
    // the value and its negation is the distance either way. The exact step is 42949672.96; cut to
    // a whole number it ends 96 short after 100 steps, within the limit.
    EXPECT_LT(std::min(afterOnePeriod, 0u - afterOnePeriod), 200u);
}

TEST(MidiFrequency, NamesTheTunedNotes) {
    EXPECT_DOUBLE_EQ(midiFrequency(69), 440.0);
    EXPECT_NEAR(midiFrequency(60), 261.6256, 1e-3);
    EXPECT_NEAR(midiFrequency(81), 880.0, 1e-9);
}

// A 50 Hz note with fades of 10 samples at the test rate. Its period is 20 samples, so any stretch
// of full level reaches both crests.
MixBuffer::Note held(double start, double length) {
    return {.start = start, .length = length, .frequency = 50.0, .attack = 0.01f, .release = 0.01f};
}

// Compares with exactly zero: samples that no note reaches must be untouched, not merely quiet.
bool silent(const std::vector<float>& samples, size_t from, size_t to) {
    return std::all_of(samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(to),
                       [](float value) { return value == 0.0f; });
}

bool sounding(const std::vector<float>& samples, size_t from, size_t to) {
    return std::any_of(samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(to),
                       [](float value) { return std::abs(value) > 0.5f; });
}

TEST(MixBuffer, NoteSoundsOnlyWhereItIsPlaced) {
    MixBuffer mix(1.0, MixBuffer::Edges::Clip, rate);
    mix.add(held(0.2, 0.3), Wavetable({1.0f}));
    EXPECT_TRUE(silent(mix.samples(), 0, 200));
    EXPECT_TRUE(sounding(mix.samples(), 200, 500));
    EXPECT_TRUE(silent(mix.samples(), 500, 1000));
}

TEST(MixBuffer, NotePastTheEndIsCutOrWrapsToTheStart) {
    MixBuffer clipped(1.0, MixBuffer::Edges::Clip, rate);
    MixBuffer looped(1.0, MixBuffer::Edges::Wrap, rate);
    // The note runs from 0.8 s to 1.2 s, samples 800 to 1199, in a buffer of 1000. The last 200
    // are dropped when clipped and land on samples 0 to 199 when wrapped.
    for (MixBuffer* mix : {&clipped, &looped}) mix->add(held(0.8, 0.4), Wavetable({1.0f}));
    EXPECT_TRUE(silent(clipped.samples(), 0, 800));
    EXPECT_TRUE(sounding(looped.samples(), 0, 200));
    EXPECT_TRUE(silent(looped.samples(), 200, 800));
    // The wrapped tail is the same note carried on, not a new one from its start.
    EXPECT_EQ(looped.samples()[50], [&] {
        // A buffer long enough to hold the whole note gives the reference: its sample 1050 is the
        // one that wraps to 50.
        MixBuffer longer(2.0, MixBuffer::Edges::Clip, rate);
        longer.add(held(0.8, 0.4), Wavetable({1.0f}));
        return longer.samples()[1050];
    }());
}

TEST(MixBuffer, FadesStartAndEndAtSilence) {
    MixBuffer mix(1.0, MixBuffer::Edges::Clip, rate);
    mix.add({.start = 0.0, .length = 1.0, .frequency = 250.0, .attack = 0.1f, .release = 0.1f}, Wavetable({1.0f}));
    const auto& samples = mix.samples();
    // A quarter of the rate: every fourth sample from the first is a crest of the wave.
    EXPECT_LT(std::abs(samples[1]), 0.01f);
    // 997 is 1 + 4 * 249, so it too is a crest, and only the release can make it small.
    EXPECT_LT(std::abs(samples[997]), 0.01f);
    EXPECT_TRUE(sounding(samples, 400, 600));
}

TEST(MixBuffer, DecayLowersTheLevelByItsTimeConstant) {
    MixBuffer mix(1.0, MixBuffer::Edges::Clip, rate);
    // The two crests compared are 200 samples apart, 0.2 s or one time constant, so the level
    // falls to 1/e, about 0.37. The short fades are long over or not yet begun there.
    mix.add({.length = 1.0, .frequency = 250.0, .attack = 0.001f, .release = 0.001f, .decay = 0.2f}, Wavetable({1.0f}));
    // At a quarter of the rate, samples 201 and 401 are crests of the wave.
    EXPECT_NEAR(mix.samples()[401] / mix.samples()[201], std::exp(-1.0f), 0.01f);
}

TEST(MixBuffer, ClipIsScaledToTheAskedPeak) {
    MixBuffer mix(0.5, MixBuffer::Edges::Clip, rate);
    mix.add({.length = 0.5, .frequency = 250.0, .amplitude = 0.01f, .attack = 0.1f, .release = 0.1f},
            Wavetable({1.0f}));
    // The note's amplitude is far below the asked peak, so the clip must be scaled up: 0.25 of
    // 32767 is 8191.75, met to within one sample step.
    const AudioClip clip = mix.toClip("quiet", 0.25f);
    EXPECT_EQ(clip.name(), "quiet");
    EXPECT_EQ(clip.sampleRate(), rate);
    ASSERT_EQ(clip.samples().size(), 500u);
    const auto [low, high] = std::minmax_element(clip.samples().begin(), clip.samples().end());
    EXPECT_NEAR(std::max(-static_cast<int>(*low), static_cast<int>(*high)), 0.25 * 32767, 1.0);
}

TEST(MixBuffer, SilenceStaysSilent) {
    // With no notes the peak is zero, so there is no factor that would bring it to the asked
    // level; the clip must still be made, with every sample zero.
    const AudioClip clip = MixBuffer(0.1, MixBuffer::Edges::Clip, rate).toClip("nothing", 0.5f);
    EXPECT_TRUE(std::all_of(clip.samples().begin(), clip.samples().end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace skyhop
