#pragma once

#include "platform/core/SceneManager.h"

namespace skyhop {

struct GameContext;

// Builds a level scene (1 to 11) from its course file, or from the file the request names.
void buildLevelScene(Scene& scene, const SceneRequest& request, GameContext& context);

// The course a level scene plays when the request names no other file: the tutorial course on
// the tutorial level, the plain course on the others.
std::filesystem::path shippedCourseFile(const GameContext& context, int level);

}  // namespace skyhop
