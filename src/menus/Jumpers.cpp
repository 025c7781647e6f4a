/*
 * Asks the engine's scene manager for the ball shop when clicked.
 */
#include "menus/Jumpers.h"

#include "platform/engine/Engine.h"
#include "state/SceneNumbers.h"

namespace skyhop {

void Jumpers::clicked() { engine().scenes().load(scenes::ballShop); }

}  // namespace skyhop
