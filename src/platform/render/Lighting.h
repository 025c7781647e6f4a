#pragma once

#include <glm/glm.hpp>

namespace skyhop {

// The light of a scene: one sun, a sky-and-ground ambient, and haze that fades distant things
// into the sky colour; and how dark blob shadows are.
struct Lighting {
    glm::vec3 sunDirection{-0.35f, -0.85f, 0.4f};  // the way the light travels
    glm::vec3 sunColor{0.7f, 0.67f, 0.6f};
    glm::vec3 skyAmbient{0.4f, 0.45f, 0.55f};
    glm::vec3 groundAmbient{0.24f, 0.22f, 0.27f};
    // The haze of a scene without a sky; under a sky, haze takes the sky's colour behind each thing.
    glm::vec3 fogColor{0.78f, 0.86f, 0.96f};
    float fogStart = 8.0f;  // distance from the camera where haze begins
    float fogEnd = 40.0f;   // and where it hides everything
    float shadowOpacity = 0.55f;
    float shadowPlaneHeight = 0.0f;  // blob shadows fall on the tile tops
};

}  // namespace skyhop
