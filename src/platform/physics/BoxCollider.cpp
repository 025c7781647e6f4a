/*
 * Turns a box's size and centre into a scaled collision shape.
 */
#include "platform/physics/BoxCollider.h"

namespace skyhop {

ColliderShape BoxCollider::shape(glm::vec3 worldScale) const {
    ColliderShape volume;
    volume.kind = ColliderShape::Kind::Box;
    // Mirroring keeps extents positive: size 2 at scale -3 gives 3.
    volume.halfExtents = glm::abs(size * worldScale) * 0.5f;
    volume.center = center * worldScale;
    return volume;
}

}  // namespace skyhop
