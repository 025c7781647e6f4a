#pragma once

#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

#include <string>

namespace skyhop {

// A ball drawn as a lit sphere in its material's colour and pattern, for pictures on the screen,
// painted when first drawn.
SpriteRef ballPicture(const Material& look, int size, std::string name);

}  // namespace skyhop
