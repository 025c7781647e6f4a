#pragma once

#include <glm/glm.hpp>

namespace skyhop {

class Collider;
class GameObject;

// The nearest collider a ray met: PhysicsWorld::raycast.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // From the ray's origin to point.
    float distance = 0.0f;
};

}  // namespace skyhop
