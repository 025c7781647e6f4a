#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace skyhop {

// Axes on which a rigid body may not move or turn; combine with | and test with &.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<unsigned>(a)) & RigidbodyConstraints::FreezeAll;
}
// True when any of flags is set in constraints.
constexpr bool any(RigidbodyConstraints constraints, RigidbodyConstraints flags) {
    return (constraints & flags) != RigidbodyConstraints::None;
}

// Makes its object move by physics (the ball): gravity, velocity, contacts. The shape is the object's
// first collider that is not a trigger; with none, the body still falls but touches nothing. Game code
// may also place the object directly through its transform (the glide): the body follows at the next
// physics step and keeps its velocity. A rigid body simulates while its object is active.
class Rigidbody : public ComponentOf<Rigidbody> {
public:
    // Kilograms; a mass of 0 or less counts as a very light body, never as an immovable one.
    float mass = 1.0f;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Fraction of linear and angular speed lost per second.
    float drag = 0.0f;
    float angularDrag = 0.05f;

    // World units per second. A frozen axis does not move whatever its velocity says.
    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(glm::vec3 velocity) { velocity_ = velocity; }
    // Radians per second about the world axes.
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(glm::vec3 velocity) { angularVelocity_ = velocity; }

    // Joins the scene's physics world.
    void onLoad() override;

private:
    friend class DynamicBody;

    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace skyhop
