#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace skyhop {

class Collider;
class GameObject;

// One side of a pair of bodies that Bullet found close together.
struct PairSide {
    std::uint64_t membership = 0;  // PhysicsBody::membership: the body's identity in the pair
    GameObject* object = nullptr;
    Collider* collider = nullptr;
};

// Two bodies whose surfaces were within reach of each other after a step.
struct TouchingPair {
    PairSide first;
    PairSide second;
    // Gap between the surfaces; negative while they overlap.
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    // Unit length, from the second toward the first.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    bool trigger = false;
};

}  // namespace skyhop
