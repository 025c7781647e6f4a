#pragma once

#include "platform/ui/Sprite.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace skyhop {

// Pictures made in code for the game's surfaces, effects and controls. All are RGBA with row 0
// at the bottom; white parts take the colour of whatever tints them. Each is painted when its
// pixels are first needed and at most once a process: asking again with the same settings gives
// the same sprite.
namespace Textures {

// From bottom to top.
SpriteRef verticalGradient(glm::vec4 bottom, glm::vec4 top, int height = 64);
// A round blob, opaque in the middle and fading to nothing at the rim (shadows, glows).
SpriteRef softDisc(int size = 64, float hardness = 0.0f);
// A four-pointed sparkle with a soft halo.
SpriteRef star(int size = 64);
// A rounded rectangle filling the picture, with antialiased edges; for panels and buttons.
SpriteRef roundedRect(int width, int height, float radius);
// A rounded button face shaded from bottom to top, with a soft highlight along its top and a
// darker lip along its bottom edge.
SpriteRef buttonFace(int width, int height, float radius, glm::vec4 bottom, glm::vec4 top);
// A loudspeaker on a round dark badge, with sound waves, or crossed out when muted.
SpriteRef speaker(int size, bool muted);
// Tileable cloud noise: red holds the density pattern, green a finer one for shading.
SpriteRef clouds(int size = 256, std::uint32_t seed = 7);
// The top of a tile: a slightly darker rim around a raised inner panel.
SpriteRef tileFace(int size = 128);
// A tile face broken by cracks, for tiles that are wearing out.
SpriteRef crackedTileFace(int size = 128, std::uint32_t seed = 3);
// A tile face with a warning cross, for the last contact.
SpriteRef markedTileFace(int size = 128);
// Horizontal bands in two alternating colours (around a ball, they circle it).
SpriteRef stripes(int size, int bands, glm::vec4 first, glm::vec4 second);
// Two colours in a checkerboard of cells x cells.
SpriteRef checker(int size, int cells, glm::vec4 first, glm::vec4 second);

}  // namespace Textures

}  // namespace skyhop
