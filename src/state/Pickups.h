#pragma once

#include "state/Tags.h"

#include <array>
#include <string_view>

namespace skyhop {

enum class PickupKind { None, Gem1, Gem5, Gem10, Heart };

// A gem or a heart hovering over a cell: the word a course file gives it, the tag the ball tells
// it by, and what the ball earns for it.
struct Pickup {
    PickupKind kind;
    std::string_view word;
    std::string_view tag;
    int gems;
    int hearts;
};

inline constexpr std::array<Pickup, 4> pickups{{
    {PickupKind::Gem1, "gem1", tags::gem1, 1, 0},
    {PickupKind::Gem5, "gem5", tags::gem5, 5, 0},
    {PickupKind::Gem10, "gem10", tags::gem10, 10, 0},
    {PickupKind::Heart, "heart", tags::redHeart, 0, 1},
}};

// The pickup of a kind other than None.
const Pickup& pickupOf(PickupKind kind);
// The pickup an object of this tag is; nullptr when it is none.
const Pickup* pickupTagged(std::string_view tag);

}  // namespace skyhop
