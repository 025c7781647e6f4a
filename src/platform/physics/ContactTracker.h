#pragma once

#include "platform/physics/TouchingPair.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace skyhop {

// Remembers which pairs of bodies touch from one step to the next, so that a pair gives one entry
// when it starts touching and must separate before it gives another.
class ContactTracker {
public:
    // A pair starts touching once its surfaces are this close...
    static constexpr float touchDistance = 0.01f;
    // ...and has separated once they are farther apart than this (Bullet's contact reach), so a
    // resting ball that trembles by a hair does not enter again.
    static constexpr float releaseDistance = 0.02f;

    // Takes the touches after a step; returns those of the pairs that started touching in it.
    std::vector<TouchingPair> update(std::vector<TouchingPair> touches);

private:
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    static PairKey keyOf(const TouchingPair& touch);

    std::vector<PairKey> touching_;  // sorted
};

}  // namespace skyhop
