#pragma once

#include <cstdint>
#include <random>

namespace skyhop {

// The game's one source of random numbers; seeded, so scenarios and bots replay the same game.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : generator_(seed) {}

    void seed(std::uint32_t seed) { generator_.seed(seed); }

    // A float in [0, 1].
    float value();
    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);

private:
    std::uint32_t next();

    std::mt19937 generator_;
};

}  // namespace skyhop
