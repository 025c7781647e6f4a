#pragma once

#include "platform/core/SceneManager.h"

#include <string>

namespace skyhop {

struct GameContext;

// The shipped course of a level scene, in content/courses: "level01.txt" for scene 1 up to
// "level11.txt" for scene 11.
std::string levelCourseName(int level);

// Builds a level scene (1 to 11) from its course file, or from the file the request names.
void buildLevelScene(Scene& scene, const SceneRequest& request, GameContext& context);

}  // namespace skyhop
