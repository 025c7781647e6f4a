#pragma once

#include "platform/core/SceneManager.h"

#include <string>

namespace skyhop {

struct GameContext;

// The name of a level scene's shipped course in content/courses: "tutorial.txt" for the tutorial
// level (scene 1), "level02.txt" to "level11.txt" for scenes 2 to 11.
std::string levelCourseName(int level);

// Builds a level scene (1 to 11) from its course file, or from the file the request names.
void buildLevelScene(Scene& scene, const SceneRequest& request, GameContext& context);

// The course a level scene plays when the request names no other file: a level maker's own
// course when one is given, else the level's shipped course.
std::filesystem::path shippedCourseFile(const GameContext& context, int level);

}  // namespace skyhop
