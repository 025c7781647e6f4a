#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <glm/glm.hpp>

namespace skyhop {

class Scene;

// Marks the scene's sky: a gradient from the zenith to the haze at the horizon, a soft layer of
// clouds above and a sea of clouds far below the floating course. The material's float
// property "_Rotation" (degrees) turns the whole sky about the vertical axis; its texture, when
// set, replaces the cloud pattern made in code.
class SkyDome : public ComponentOf<SkyDome> {
public:
    DrawRole drawRole() const override { return DrawRole::Sky; }

    static constexpr const char* rotationProperty = "_Rotation";

    // The first active sky of the scene, or null.
    static SkyDome* find(const Scene& scene);

    float rotationDegrees() const { return material.getFloat(rotationProperty); }

    Material material;
    glm::vec3 zenithColor{0.25f, 0.5f, 0.9f};
    glm::vec3 horizonColor{0.78f, 0.86f, 0.96f};
    glm::vec3 depthColor{0.5f, 0.62f, 0.86f};  // straight down, under the cloud sea
    glm::vec3 cloudColor{1.0f, 1.0f, 1.0f};
    float cloudCover = 0.5f;  // 0 clear, 1 overcast
};

}  // namespace skyhop
