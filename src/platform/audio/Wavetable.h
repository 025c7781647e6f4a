#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace skyhop {

// One cycle of a periodic wave, built from harmonic amplitudes and read with a 32-bit phase, so
// that every note of a timbre shares one table and costs a lookup per sample instead of a sine
// per harmonic.
class Wavetable {
public:
    static constexpr int sizeBits = 11;
    static constexpr int size = 1 << sizeBits;

    // harmonics[0] is the fundamental; the table is scaled to a peak of 1.
    explicit Wavetable(std::initializer_list<float> harmonics);

    // Linear interpolation between the two nearest entries.
    float at(std::uint32_t phase) const {
        constexpr int fractionBits = 32 - sizeBits;
        const std::uint32_t index = phase >> fractionBits;
        const float fraction = static_cast<float>(phase & ((1u << fractionBits) - 1u)) * (1.0f / (1u << fractionBits));
        return table_[index] + (table_[index + 1] - table_[index]) * fraction;
    }

    // The phase step per sample of a tone of that frequency.
    static std::uint32_t phaseStep(double frequency, int sampleRate);

private:
    // One guard entry at the end spares the interpolation a wrap test.
    std::array<float, size + 1> table_{};
};

}  // namespace skyhop
