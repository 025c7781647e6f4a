/*
 * Finds a pickup's row by kind or by tag, scanning the four-row table in order.
 */
#include "state/Pickups.h"

#include <stdexcept>

namespace skyhop {

const Pickup& pickupOf(PickupKind kind) {
    for (const Pickup& pickup : pickups)
        if (pickup.kind == kind) return pickup;
    // None has no row, so it ends here.
    throw std::logic_error("no pickup of kind None");
}

const Pickup* pickupTagged(std::string_view tag) {
    for (const Pickup& pickup : pickups)
        if (pickup.tag == tag) return &pickup;
    return nullptr;
}

}  // namespace skyhop
