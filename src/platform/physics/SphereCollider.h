#pragma once

#include "platform/physics/Collider.h"

namespace skyhop {

// A ball-shaped volume: the ball itself.
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    float radius = 0.5f;

    // A sphere stays round: the largest axis of the scale applies to the radius.
    ColliderShape shape(glm::vec3 worldScale) const override;
};

}  // namespace skyhop
