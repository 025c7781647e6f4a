/*
 * Sums sines into one cycle, scales it, and turns frequencies into the phase steps that walk
 * through it.
 */
#include "platform/audio/Wavetable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyhop {

Wavetable::Wavetable(std::initializer_list<float> harmonics) {
    for (int i = 0; i < size; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / size;
        double value = 0.0;
        int harmonic = 1;
        for (const float amplitude : harmonics) value += amplitude * std::sin(angle * harmonic++);
        table_[static_cast<size_t>(i)] = static_cast<float>(value);
    }
    float peak = 0.0f;
    for (int i = 0; i < size; ++i) peak = std::max(peak, std::abs(table_[static_cast<size_t>(i)]));
    if (peak > 0.0f)
        for (float& value : table_) value /= peak;
    // Index 2047 interpolates towards this entry, which equals the first, so the cycle closes
    // smoothly.
    table_[size] = table_[0];
}

std::uint32_t Wavetable::phaseStep(double frequency, int sampleRate) {
    constexpr double fullCycle = 4294967296.0;
    // fmod drops whole cycles so the product fits 32 bits: 441 Hz at 44100 is 0.01 of a cycle, or
    // 42949672.
    return static_cast<std::uint32_t>(std::fmod(frequency / sampleRate, 1.0) * fullCycle);
}

}  // namespace skyhop
