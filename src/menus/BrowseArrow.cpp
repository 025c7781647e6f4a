/*
 * Mirrors the stored selection in Player and writes back the neighbour that the passed function
 * picks.
 */
#include "menus/BrowseArrow.h"

#include "menus/BallRing.h"
#include "platform/engine/Engine.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void BrowseArrow::onStart() { Player = read(prefs(), keys::playerSelect); }

void BrowseArrow::onUpdate() { Player = read(prefs(), keys::playerSelect); }

void BrowseArrow::browseTo(int (*neighbour)(int)) {
    // Without the test, leftOf(0) would store -1.
    if (BallRing::contains(Player)) write(prefs(), keys::playerSelect, neighbour(Player));
}

}  // namespace skyhop
