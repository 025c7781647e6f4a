#pragma once

#include "platform/core/SceneManager.h"

namespace skyhop {

struct GameContext;

// Builds a level scene (1 to 11) from its course file, or from the file the request names.
void buildLevelScene(Scene& scene, const SceneRequest& request, GameContext& context);

}  // namespace skyhop
