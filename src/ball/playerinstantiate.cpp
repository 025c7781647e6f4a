/*
 * Activates the model in the chosen ball's catalogue slot; an unknown ball number or an empty slot
 * activates nothing.
 */
#include "ball/playerinstantiate.h"

#include "platform/engine/Engine.h"
#include "state/BallCatalogue.h"

namespace skyhop {

void playerinstantiate::onLoad() {
    playerInt = read(prefs(), keys::playerInt);
    const Ball* chosen = ballNumbered(playerInt);
    if (!chosen) return;
    if (GameObject* model = models[slotOf(*chosen)]) model->setActive(true);
}

}  // namespace skyhop
