#pragma once

#include "platform/core/SceneManager.h"

namespace skyhop {

struct GameContext;

// Builds a level scene (1 to 11) from its course file, or from the file the request names.
void buildLevelScene(Scene& scene, const SceneRequest& request, GameContext& context);

// The course the level scenes play when the request names no other file.
std::filesystem::path shippedCourseFile(const GameContext& context);

}  // namespace skyhop
