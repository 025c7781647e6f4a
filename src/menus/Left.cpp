#include "menus/Left.h"

#include "menus/BallRing.h"
#include "platform/core/Engine.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void Left::onStart() { Player = read(prefs(), keys::playerSelect); }

void Left::onUpdate() { Player = read(prefs(), keys::playerSelect); }

void Left::clicked() {
    if (BallRing::contains(Player)) write(prefs(), keys::playerSelect, BallRing::leftOf(Player));
}

}  // namespace skyhop
