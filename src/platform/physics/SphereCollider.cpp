/*
 * Scales the sphere by its object's world scale for physics.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace skyhop {

ColliderShape SphereCollider::shape(glm::vec3 worldScale) const {
    const glm::vec3 scale = glm::abs(worldScale);
    ColliderShape volume;
    volume.kind = ColliderShape::Kind::Sphere;
    // Radius 0.5 under scale (-2, 1, 1) gives 1.0; the centre keeps the sign.
    volume.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    volume.center = center * worldScale;
    return volume;
}

}  // namespace skyhop
