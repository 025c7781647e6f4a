/*
 * Asks the engine's scene manager for the home scene when clicked.
 */
#include "menus/Back.h"

#include "platform/engine/Engine.h"
#include "state/SceneNumbers.h"

namespace skyhop {

void Back::clicked() { engine().scenes().load(scenes::home); }

}  // namespace skyhop
