#include "menus/Right.h"

#include "menus/BallRing.h"
#include "platform/core/Engine.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void Right::onStart() { Player = read(prefs(), keys::playerSelect); }

void Right::onUpdate() { Player = read(prefs(), keys::playerSelect); }

void Right::clicked() {
    if (BallRing::contains(Player)) write(prefs(), keys::playerSelect, BallRing::rightOf(Player));
}

}  // namespace skyhop
