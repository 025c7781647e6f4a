/*
 * Sorts a step's touches by pair and checks each pair against those kept from the previous update,
 * so that only new ones are returned.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace skyhop {

ContactTracker::PairKey ContactTracker::keyOf(const TouchingPair& touch) {
    // Smaller number first, so bodies 7 and 3 give (3, 7) in either order.
    return std::minmax(touch.first.membership, touch.second.membership);
}

std::vector<TouchingPair> ContactTracker::update(std::vector<TouchingPair> touches) {
    // The closest report first, should Bullet keep two for the same pair.
    std::sort(touches.begin(), touches.end(), [](const TouchingPair& a, const TouchingPair& b) {
        const PairKey ka = keyOf(a);
        const PairKey kb = keyOf(b);
        return ka != kb ? ka < kb : a.distance < b.distance;
    });
    std::vector<PairKey> touching;
    std::vector<TouchingPair> started;
    for (const TouchingPair& touch : touches) {
        const PairKey key = keyOf(touch);
        if (!touching.empty() && touching.back() == key) continue;
        const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), key);
        // A gap of 0.015 keeps a touching pair but does not start a new one.
        if (touch.distance > (wasTouching ? releaseDistance : touchDistance)) continue;
        // Keys arrive in ascending order, which the next update's binary search relies on.
        touching.push_back(key);
        if (!wasTouching) started.push_back(touch);
    }
    touching_ = std::move(touching);
    return started;
}

}  // namespace skyhop
