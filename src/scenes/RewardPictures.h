#pragma once

#include "platform/ui/Sprite.h"

#include <string>

namespace skyhop {

// The daily reward's pictures, painted in code: red hearts, and the treasure chest of the
// calendar button and of the week's last day.
namespace RewardPictures {

// count hearts (1 to 3) side by side, overlapping like a handful.
SpriteRef hearts(int size, int count, std::string name);
// A wooden chest with gold bands and a heart on its lock.
SpriteRef chest(int size, std::string name);

}  // namespace RewardPictures

}  // namespace skyhop
