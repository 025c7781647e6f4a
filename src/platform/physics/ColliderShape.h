#pragma once

#include <glm/glm.hpp>

namespace skyhop {

// The volume of a collider in world units, with its object's scale applied: what the physics world
// builds its shape from, and compares to notice that a collider changed.
struct ColliderShape {
    enum class Kind { Box, Sphere };

    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // boxes
    float radius = 0.5f;          // spheres
    // Offset from the object's origin along its own (rotated) axes.
    glm::vec3 center{0.0f};

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace skyhop
