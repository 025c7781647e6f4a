/*
 * Chooses the wear material by hits left; other counts give null.
 */
#include "course/tutorialTile.h"

namespace skyhop {

const Material* tutorialTile::materialFor(int hitsLeft) const {
    if (hitsLeft == 2) return &yellow;
    if (hitsLeft == 1) return &red;
    return nullptr;
}

}  // namespace skyhop
