#pragma once

#include <glm/glm.hpp>

namespace skyhop {

class Collider;
class GameObject;

// One contact entry, given to Component::onContact: this object started touching another solid
// collider in the last physics step.
struct Contact {
    GameObject& other;
    Collider& otherCollider;
    // This object's collider; null only for a scripted contact on an object that has none.
    Collider* collider = nullptr;
    // Where the surfaces meet, in world space.
    glm::vec3 point{0.0f};
    // Unit length, pointing from the other object toward this one.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

}  // namespace skyhop
