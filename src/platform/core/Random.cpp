#include "platform/core/Random.h"

namespace skyhop {

float Random::value() {
    return static_cast<float>(generator_() - generator_.min()) /
           static_cast<float>(generator_.max() - generator_.min());
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(generator_);
}

}  // namespace skyhop
