/*
 * A press loads scene number 3 straight through the engine's scene loader.
 */
#include "menus/Spaces.h"

#include "platform/engine/Engine.h"
#include "state/SceneNumbers.h"

namespace skyhop {

namespace {
constexpr int spaceLevel = 3;
}

void Spaces::clicked() { engine().scenes().load(spaceLevel); }

}  // namespace skyhop
