#include "platform/core/Random.h"

namespace skyhop {

float Random::value() {
    return static_cast<float>(generator_() - generator_.min()) /
           static_cast<float>(generator_.max() - generator_.min());
}

// Lemire's multiply-and-reject draw, as the desktop's standard library (libstdc++) makes
// uniform_int_distribution from a 32-bit generator: written out here, so that every standard
// library draws the same ints from the same seed (the browser build's libc++ draws otherwise).
int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint32_t span = static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive);
    std::uint64_t product = static_cast<std::uint64_t>(next()) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) product = static_cast<std::uint64_t>(next()) * span;
    }
    return static_cast<int>(static_cast<std::uint32_t>(minInclusive) + static_cast<std::uint32_t>(product >> 32));
}

std::uint32_t Random::next() { return static_cast<std::uint32_t>(generator_()); }

}  // namespace skyhop
