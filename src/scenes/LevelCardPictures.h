#pragma once

#include "platform/ui/Sprite.h"
#include "scenes/Course.h"
#include "scenes/GameLook.h"

#include <glm/glm.hpp>

#include <string>

namespace skyhop {

// The pictures of the level select's card, painted in code when first drawn: a level's sky in the
// colours of its course's theme with the first rows of that course seen from where the ball
// starts, and the picture of a locked level.
namespace LevelCardPictures {

inline constexpr int width = 360;
inline constexpr int height = 240;

// name tells the pictures of different levels apart.
SpriteRef level(const Course& course, std::string name);
SpriteRef locked();

}  // namespace LevelCardPictures

}  // namespace skyhop
