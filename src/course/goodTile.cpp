/*
 * Chooses the material by hits left, pointing into the tile's own members.
 */
#include "course/goodTile.h"

#include "platform/core/GameObject.h"

namespace skyhop {

const Material* goodTile::materialFor(int hitsLeft) const {
    if (hitsLeft == 2) return &yellow;
    if (hitsLeft == 1) return &red;
    return nullptr;
}

}  // namespace skyhop
